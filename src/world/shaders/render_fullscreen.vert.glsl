// One triangle over the whole target, for the sky and the image passes. `u_depth` places it
// (1.0: at the far plane, behind every surface).
uniform float u_depth;
out vec2 v_uv;
out vec2 v_ndc;

void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    v_uv = p * 0.5 + 0.5;
    v_ndc = p;
    gl_Position = vec4(p, u_depth, 1.0);
}
