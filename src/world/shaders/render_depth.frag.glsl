// Fragment stage of the shadow and depth pre-passes: depth only.
void main() {}
