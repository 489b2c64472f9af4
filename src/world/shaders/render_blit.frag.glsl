// The sub-viewport's premultiplied image, faded by the item's opacity.
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform float u_opacity;

void main() {
    o_color = texture(u_source, v_uv) * u_opacity;
}
