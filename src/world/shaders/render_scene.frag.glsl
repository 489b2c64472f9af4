// Fragment stage of every scene surface. A shader material's code replaces the MATERIAL_CODE
// line and defines `void fragment(inout Surface s)`, which runs after the standard inputs are
// filled in; then the lights, the directional shadow and the fog apply, unless unshaded.
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_instance_color;
in float v_view_depth;

out vec4 o_color;

uniform float TIME;
uniform vec3 u_camera_position;

uniform vec4 u_albedo;
uniform sampler2D u_albedo_texture;
uniform bool u_use_texture;
uniform bool u_vertex_color;
uniform float u_roughness;
uniform float u_metallic;
uniform vec3 u_emission;
uniform bool u_unshaded;
uniform bool u_transparent;
uniform vec4 u_modulate;

uniform vec3 u_ambient;
uniform bool u_sun_enabled;
uniform vec3 u_sun_to_light;
uniform vec3 u_sun_color;

uniform bool u_shadow_enabled;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_cascade_rect[4];  // atlas offset (xy) and scale (zw)
uniform mat4 u_cascade_matrix[4];
uniform float u_cascade_split[4];
uniform float u_cascade_normal_offset[4];
uniform float u_cascade_bias[4];
uniform float u_cascade_slope_bias[4];  // depth per unit of tilt against the light
uniform float u_shadow_texel;  // one texel of the atlas, times the blur
uniform float u_shadow_opacity;

// POINT_LIGHTS (0, 1, 2, 4 or 8) is how many lights this variant loops over; a slot past the
// surface's own lights has a range of 0 and is skipped.
// LINEAR_FALLOFF: every one of them has attenuation 1, so no power is taken.
#ifndef POINT_LIGHTS
#define POINT_LIGHTS 8
#endif
uniform vec3 u_point_position[8];
uniform vec3 u_point_color[8];
uniform float u_point_range[8];
uniform float u_point_attenuation[8];

uniform bool u_fog_enabled;
uniform vec3 u_fog_color;
uniform float u_fog_density;

struct Surface {
    vec3 albedo;
    float alpha;
    vec3 emission;
    float roughness;
    float metallic;
    vec3 normal;        // world space, towards the viewer's side
    vec2 uv;
    vec4 color;         // vertex colour
    vec3 world_position;
    vec3 view;          // world space, from the surface to the eye
    bool unshaded;
};

//@MATERIAL_CODE

#ifdef SHADOWED
float sun_shadow(vec3 world, vec3 normal) {
    if (!u_shadow_enabled) return 1.0;
    // The slice count is fixed per variant (four with FOUR_CASCADES, else two), so the last
    // slice's end is read at a constant index rather than gathered per pixel.
#ifdef FOUR_CASCADES
    float end = u_cascade_split[3];
#else
    float end = u_cascade_split[1];
#endif
    if (v_view_depth >= end) return 1.0;
    // The first slice that reaches this far, picked with constant indices: indexing the arrays
    // by a per-pixel value costs a gather per element on a software rasteriser.
    mat4 m = u_cascade_matrix[0];
    vec4 rect = u_cascade_rect[0];
    float bias = u_cascade_bias[0];
    float offset = u_cascade_normal_offset[0];
    float slope_bias = u_cascade_slope_bias[0];
    if (v_view_depth >= u_cascade_split[0]) {
        m = u_cascade_matrix[1]; rect = u_cascade_rect[1]; bias = u_cascade_bias[1]; offset = u_cascade_normal_offset[1];
        slope_bias = u_cascade_slope_bias[1];
    }
#ifdef FOUR_CASCADES
    if (v_view_depth >= u_cascade_split[1]) {
        m = u_cascade_matrix[2]; rect = u_cascade_rect[2]; bias = u_cascade_bias[2]; offset = u_cascade_normal_offset[2];
        slope_bias = u_cascade_slope_bias[2];
    }
    if (v_view_depth >= u_cascade_split[2]) {
        m = u_cascade_matrix[3]; rect = u_cascade_rect[3]; bias = u_cascade_bias[3]; offset = u_cascade_normal_offset[3];
        slope_bias = u_cascade_slope_bias[3];
    }
#endif
    // Slide the sample along the normal, more on surfaces turned away from the sun.
    float facing = max(dot(normal, u_sun_to_light), 0.0);
    float slope = 1.0 - facing;
    // The tangent of the tilt against the light, held below 4 so that grazing surfaces do not
    // push their shadows away.
    float tilt = min(sqrt(max(1.0 - facing * facing, 0.0)) / max(facing, 0.05), 4.0);
    // The slices are orthographic: w is exactly 1, so there is nothing to divide by.
    vec3 clip = (m * vec4(world + normal * offset * (0.4 + slope), 1.0)).xyz;
    vec3 ndc = clip * 0.5 + 0.5;
    if (ndc.z >= 1.0) return 1.0;
    vec2 uv = rect.xy + clamp(ndc.xy, 0.001, 0.999) * rect.zw;
    float depth = ndc.z - bias - slope_bias * tilt;
    float d = u_shadow_texel;
    // Five taps of the hardware's filtered comparison: a soft edge at little cost.
    float lit = texture(u_shadow_map, vec3(uv, depth)) * 0.36;
    lit += texture(u_shadow_map, vec3(uv + vec2(d, d), depth)) * 0.16;
    lit += texture(u_shadow_map, vec3(uv + vec2(-d, d), depth)) * 0.16;
    lit += texture(u_shadow_map, vec3(uv + vec2(d, -d), depth)) * 0.16;
    lit += texture(u_shadow_map, vec3(uv + vec2(-d, -d), depth)) * 0.16;
    // The last slice fades out towards the shadow distance instead of ending in a line.
    lit = mix(lit, 1.0, smoothstep(end * 0.85, end, v_view_depth));
    return mix(1.0, lit, u_shadow_opacity);
}
#endif

vec3 light_contribution(Surface s, vec3 to_light, vec3 radiance) {
    float n_dot_l = max(dot(s.normal, to_light), 0.0);
    if (n_dot_l <= 0.0) return vec3(0.0);
    vec3 h = normalize(to_light + s.view);
    float shininess = exp2(10.0 * (1.0 - s.roughness) + 1.0);
    vec3 f0 = mix(vec3(0.04), s.albedo, s.metallic);
    float specular = pow(max(dot(s.normal, h), 0.0), shininess) * (shininess + 8.0) / 25.1327;
    vec3 diffuse = s.albedo * (1.0 - s.metallic);
    return (diffuse + f0 * specular * (1.0 - s.roughness * 0.7)) * radiance * n_dot_l;
}

void main() {
    Surface s;
    vec4 albedo = u_albedo * u_modulate;
#ifdef TEXTURED
    if (u_use_texture) albedo *= texture(u_albedo_texture, v_uv);
#endif
    if (u_vertex_color) albedo *= v_color;
    albedo *= v_instance_color;
    s.albedo = albedo.rgb;
    s.alpha = albedo.a;
    s.emission = u_emission;
    s.roughness = u_roughness;
    s.metallic = u_metallic;
    vec3 n = normalize(v_normal);
    s.normal = gl_FrontFacing ? n : -n;
    s.uv = v_uv;
    s.color = v_color;
    s.world_position = v_world;
    s.view = normalize(u_camera_position - v_world);
    s.unshaded = u_unshaded;
#ifdef HAS_FRAGMENT
    fragment(s);
#endif
    vec3 color;
#ifdef UNSHADED
    color = s.albedo + s.emission;
#else
    if (s.unshaded) {
        color = s.albedo + s.emission;
    } else {
        color = s.albedo * u_ambient;
        if (u_sun_enabled) {
#ifdef SHADOWED
            color += light_contribution(s, u_sun_to_light, u_sun_color) * sun_shadow(v_world, s.normal);
#else
            color += light_contribution(s, u_sun_to_light, u_sun_color);
#endif
        }
#if POINT_LIGHTS > 0
        for (int i = 0; i < POINT_LIGHTS; ++i) {
            vec3 to_light = u_point_position[i] - v_world;
            float d = length(to_light);
            if (d >= u_point_range[i]) continue;
            float near = max(1.0 - d / u_point_range[i], 0.0);
#ifdef LINEAR_FALLOFF
            float falloff = near;
#else
            float falloff = u_point_attenuation[i] == 1.0 ? near : pow(near, u_point_attenuation[i]);
#endif
            color += light_contribution(s, to_light / max(d, 1e-4), u_point_color[i] * falloff);
        }
#endif
        color += s.emission;
    }
#endif
    if (u_fog_enabled) {
        float fog = 1.0 - exp(-u_fog_density * length(u_camera_position - v_world));
        color = mix(color, u_fog_color, fog);
    }
    o_color = vec4(color, u_transparent ? clamp(s.alpha, 0.0, 1.0) : 1.0);
}
