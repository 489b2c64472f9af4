// A shadow wisp at the demon's feet: a faint dark puff, most solid where it faces the eye and
// clear at its rim, so a cluster of them reads as smoke rather than as balls.
void fragment(inout Surface s) {
    float facing = abs(dot(s.normal, s.view));
    s.albedo = vec3(0.025, 0.006, 0.012);
    s.emission = vec3(0.0);
    s.alpha = 0.20 * smoothstep(0.0, 0.65, facing);
    s.unshaded = true;
}
