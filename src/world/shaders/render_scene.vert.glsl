// Vertex stage of every scene surface: standard and shader materials, the shadow and depth
// passes (DEPTH_ONLY), instanced copies, skinned meshes and camera-facing billboards.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
layout(location = 6) in mat4 a_instance;  // locations 6 to 9
layout(location = 10) in vec4 a_instance_color;

uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform mat4 u_view;
// SKINNED, INSTANCED and BILLBOARD select the variant (one program each, see GlShaderLibrary).
#ifdef SKINNED
uniform mat4 u_bones[64];
#endif
uniform int u_billboard;  // 1 facing the camera, 2 turning about y only
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
uniform vec3 u_camera_position;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_instance_color;
out float v_view_depth;

void main() {
    vec4 local = vec4(a_position, 1.0);
    vec3 normal = a_normal;
#ifdef SKINNED
    {
        mat4 skin = a_weights.x * u_bones[int(a_joints.x)] + a_weights.y * u_bones[int(a_joints.y)] +
                    a_weights.z * u_bones[int(a_joints.z)] + a_weights.w * u_bones[int(a_joints.w)];
        local = skin * local;
        normal = mat3(skin) * normal;
    }
#endif
    mat4 model = u_model;
    mat3 normal_matrix = u_normal_matrix;
    vec4 instance_color = vec4(1.0);
#ifdef INSTANCED
    model = u_model * a_instance;
    normal_matrix = u_normal_matrix * mat3(a_instance);
    instance_color = a_instance_color;
#endif
    vec3 world;
#ifdef BILLBOARD
    {
        vec3 origin = (model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
        vec3 scale = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
        vec3 right = u_camera_right;
        vec3 up = u_camera_up;
        if (u_billboard == 2) {
            vec3 to_camera = u_camera_position - origin;
            to_camera.y = 0.0;
            vec3 f = length(to_camera) > 1e-5 ? normalize(to_camera) : vec3(0.0, 0.0, 1.0);
            up = vec3(0.0, 1.0, 0.0);
            right = normalize(cross(up, f));
        }
        world = origin + right * local.x * scale.x + up * local.y * scale.y;
        normal = normalize(cross(right, up));
        normal_matrix = mat3(1.0);
    }
#else
    world = (model * local).xyz;
#endif
    v_world = world;
    v_normal = normal_matrix * normal;
    v_uv = a_uv;
    v_color = a_color;
    v_instance_color = instance_color;
    v_view_depth = -(u_view * vec4(world, 1.0)).z;

    gl_Position = u_view_projection * vec4(world, 1.0);
}
