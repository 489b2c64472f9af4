// One triangle over the whole target, for the sky and the image passes. `u_depth` places it
// (1.0: at the far plane, behind every surface).
uniform float u_depth;
out vec2 v_uv;
out vec2 v_ndc;
#ifdef SKY_PASS
// The view ray from the near to the far plane. Both ends divide by a w that does not change
// across the screen, so the ray is linear in screen space and interpolates exactly: the sky
// pass unprojects three corners instead of every pixel.
uniform mat4 u_inverse_view_projection;
out vec3 v_ray;
#endif

void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    v_uv = p * 0.5 + 0.5;
    v_ndc = p;
#ifdef SKY_PASS
    vec4 near = u_inverse_view_projection * vec4(p, -1.0, 1.0);
    vec4 far = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    v_ray = far.xyz / far.w - near.xyz / near.w;
#endif
    gl_Position = vec4(p, u_depth, 1.0);
}
