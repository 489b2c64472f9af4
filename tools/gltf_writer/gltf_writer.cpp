/*
 * Collects a glTF scene in one in-memory tinygltf model and writes it out at the end. Each add
 * call for a node, material, mesh or skin appends an element and returns its index, and later
 * calls refer to it by that index, so things must be added before they are used. Vertex data, key
 * times, matrices and PNG images all end up in one shared buffer, reached through views and,
 * except for images, typed accessors. The compact flag is read both when a mesh is added and when
 * the file is written.
 */
#include "gltf_writer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <QBuffer>
#include <glm/common.hpp>
#include <tiny_gltf.h>

// Buffer 0 and scene 0 exist from construction on; the other methods index them without checking.
struct GltfWriter::Impl {
    tinygltf::Model model;
    bool compact = false;

    Impl() {
        model.asset.version = "2.0";
        model.asset.generator = "varnholt gltf_writer";
        model.buffers.emplace_back();
        model.scenes.emplace_back();
        model.defaultScene = 0;
    }

    std::vector<unsigned char>& data() { return model.buffers[0].data; }

    // Appends the bytes to the buffer and returns the index of a new view over them. With 10 bytes
    // already stored, two zeros are added and the view starts at 12; the padding belongs to no
    // view. Target 0 is passed for data that is neither vertex attributes nor indices, such as
    // images, matrices and animation keys.
    int add_view(const void* bytes, std::size_t size, int target) {
        auto& d = data();
        while (d.size() % 4 != 0) d.push_back(0);  // accessors start on a four-byte boundary
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = d.size();
        view.byteLength = size;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(bytes);
        d.insert(d.end(), p, p + size);
        model.bufferViews.push_back(view);
        return static_cast<int>(model.bufferViews.size()) - 1;
    }

    // Copies the memory of the values as it stands, so T must be tightly packed and agree with
    // `type` and `component`: a u8vec4 goes with VEC4 of UNSIGNED_BYTE. The accessor's count is in
    // whole elements, not components.
    template <typename T>
    int add_accessor(const std::vector<T>& values, int type, int component, int target, bool bounds = false,
                     bool normalized = false) {
        // -1 means "no accessor"; add_mesh relies on it to leave out attributes that a surface
        // lacks.
        if (values.empty()) return -1;
        tinygltf::Accessor accessor;
        accessor.normalized = normalized;
        accessor.bufferView = add_view(values.data(), values.size() * sizeof(T), target);
        accessor.componentType = component;
        accessor.type = type;
        accessor.count = values.size();
        if (bounds) {
            // POSITION accessors must carry their bounds.
            constexpr int n = sizeof(T) / sizeof(float);
            // The bounds start inside out, so the first value replaces both. Values (1, 2, 3) and
            // (4, 0, 3) give the minimum (1, 0, 3) and the maximum (4, 2, 3). The elements are
            // read as floats, so bounds may only be asked for when T is made of floats.
            accessor.minValues.assign(n, 1e30);
            accessor.maxValues.assign(n, -1e30);
            for (const auto& v : values) {
                const float* f = reinterpret_cast<const float*>(&v);
                for (int c = 0; c < n; ++c) {
                    accessor.minValues[c] = std::min<double>(accessor.minValues[c], f[c]);
                    accessor.maxValues[c] = std::max<double>(accessor.maxValues[c], f[c]);
                }
            }
        }
        model.accessors.push_back(accessor);
        return static_cast<int>(model.accessors.size()) - 1;
    }
};

GltfWriter::GltfWriter() : impl_(new Impl) {}
// The writer is the only owner of impl_, since the header deletes copying; a copy would delete it
// twice.
GltfWriter::~GltfWriter() { delete impl_; }

int GltfWriter::add_node(const std::string& name, int parent, const glm::vec3& translation, const glm::quat& rotation,
                         const glm::vec3& scale) {
    auto& model = impl_->model;
    tinygltf::Node node;
    node.name = name;
    // Parts of the transform at their defaults are left out, because glTF reads a missing one as
    // identity.
    if (translation != glm::vec3(0.0f)) node.translation = {translation.x, translation.y, translation.z};
    // glm's quaternion constructor takes w first, while glTF stores x, y, z, w.
    if (rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) node.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
    if (scale != glm::vec3(1.0f)) node.scale = {scale.x, scale.y, scale.z};
    model.nodes.push_back(node);
    const int index = static_cast<int>(model.nodes.size()) - 1;
    // A parent must have been added earlier. With -1, or an index not below the new node's own,
    // the node becomes a root of the scene, so the hierarchy cannot form a loop.
    if (parent >= 0 && parent < index) {
        model.nodes[parent].children.push_back(index);
    } else {
        model.scenes[0].nodes.push_back(index);
    }
    return index;
}

int GltfWriter::add_material(const std::string& name, const glm::vec4& albedo, const QImage& texture, bool blend) {
    auto& model = impl_->model;
    tinygltf::Material material;
    material.name = name;
    material.pbrMetallicRoughness.baseColorFactor = {albedo.r, albedo.g, albedo.b, albedo.a};
    // glTF takes a missing metallic factor as 1, full metal, so the 0 has to be set.
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 0.85;
    // Without BLEND the material counts as opaque and the alpha of the albedo and texture is
    // ignored.
    if (blend) material.alphaMode = "BLEND";
    if (!texture.isNull()) {
        // The picture is encoded to PNG in memory and stored through a plain view. The references
        // then run from material to texture to image to view, each by its index in its own list.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        texture.save(&buffer, "PNG");
        tinygltf::Image image;
        image.name = name + "_albedo";
        image.mimeType = "image/png";
        image.bufferView = impl_->add_view(png.constData(), static_cast<std::size_t>(png.size()), 0);
        model.images.push_back(image);
        tinygltf::Texture tex;
        tex.source = static_cast<int>(model.images.size()) - 1;
        model.textures.push_back(tex);
        material.pbrMetallicRoughness.baseColorTexture.index = static_cast<int>(model.textures.size()) - 1;
    }
    model.materials.push_back(material);
    return static_cast<int>(model.materials.size()) - 1;
}

void GltfWriter::set_emission(int material, const glm::vec3& color) {
    // An index that is no material makes at() throw std::out_of_range; -1 does too, as it turns
    // into a huge unsigned number.
    impl_->model.materials.at(static_cast<std::size_t>(material)).emissiveFactor = {color.r, color.g, color.b};
}

// Set this before adding meshes: the ones already added keep the wide types they were stored with.
void GltfWriter::set_compact(bool compact) { impl_->compact = compact; }

// Each surface becomes one primitive with its own vertex data, so its indices count from 0 within
// that surface, not within the mesh.
int GltfWriter::add_mesh(const std::string& name, const std::vector<GltfWriterSurface>& surfaces) {
    auto& model = impl_->model;
    tinygltf::Mesh mesh;
    mesh.name = name;
    for (const auto& s : surfaces) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = s.material;
        primitive.attributes["POSITION"] =
            impl_->add_accessor(s.positions, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER, true);
        const auto attribute = [&](const char* key, int accessor) {
            if (accessor >= 0) primitive.attributes[key] = accessor;
        };
        attribute("NORMAL", impl_->add_accessor(s.normals, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER));
        attribute("TEXCOORD_0", impl_->add_accessor(s.uvs, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER));
        attribute("COLOR_0", impl_->add_accessor(s.colors, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER));
        if (impl_->compact) {
            std::vector<glm::u8vec4> joints;
            // The cast keeps only the low eight bits, so joint 256 would turn into joint 0.
            for (const auto& j : s.joints) joints.emplace_back(j);
            // Each vertex's bytes sum to 255, so its weights still add up to one.
            std::vector<glm::u8vec4> weights;
            for (const auto& w : s.weights) {
                // Rounding can miss 255 in total, and x takes up the difference. Weights (0.5,
                // 0.5, 0, 0) become 128 and 128, a sum of 256, so x drops to 127. A vertex with
                // all weights zero ends up with x at 255, bound fully to its first joint.
                glm::u8vec4 q(glm::round(glm::clamp(w, 0.0f, 1.0f) * 255.0f));
                const int sum = q.x + q.y + q.z + q.w;
                q.x = static_cast<uint8_t>(std::clamp(q.x + 255 - sum, 0, 255));
                weights.push_back(q);
            }
            // Index 65 536 would wrap to 0 here and pull the triangle to the wrong vertex.
            std::vector<uint16_t> indices(s.indices.begin(), s.indices.end());
            attribute("JOINTS_0", impl_->add_accessor(joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TARGET_ARRAY_BUFFER));
            // The normalised flag makes a reader divide by 255, so byte 255 means weight 1.0;
            // without it the weights would be read as whole numbers.
            attribute("WEIGHTS_0", impl_->add_accessor(weights, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TARGET_ARRAY_BUFFER, false, true));
            primitive.indices = impl_->add_accessor(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                    TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        } else {
            // In the wide form the weights are stored as given, so the caller must make them add
            // up to one.
            attribute("JOINTS_0", impl_->add_accessor(s.joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TARGET_ARRAY_BUFFER));
            attribute("WEIGHTS_0", impl_->add_accessor(s.weights, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER));
            primitive.indices = impl_->add_accessor(s.indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                                    TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        }
        mesh.primitives.push_back(primitive);
    }
    model.meshes.push_back(mesh);
    return static_cast<int>(model.meshes.size()) - 1;
}

// The node must exist, or at() throws. A skin of -1 leaves the mesh unskinned.
void GltfWriter::set_mesh(int node, int mesh, int skin) {
    auto& n = impl_->model.nodes.at(static_cast<std::size_t>(node));
    n.mesh = mesh;
    n.skin = skin;
}

// `joints` holds node indices, and a bone's position in that list is the number that the vertices'
// joints refer to. The inverse binds must follow the same order, one per joint. glm keeps a mat4
// column by column, as glTF does, so the matrices need no conversion.
int GltfWriter::add_skin(const std::string& name, const std::vector<int>& joints, const std::vector<glm::mat4>& inverse_binds) {
    auto& model = impl_->model;
    tinygltf::Skin skin;
    skin.name = name;
    skin.joints = joints;
    skin.inverseBindMatrices =
        impl_->add_accessor(inverse_binds, TINYGLTF_TYPE_MAT4, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
    model.skins.push_back(skin);
    return static_cast<int>(model.skins.size()) - 1;
}

void GltfWriter::add_clip(const std::string& name, const std::vector<GltfWriterChannel>& channels) {
    auto& model = impl_->model;
    tinygltf::Animation animation;
    animation.name = name;
    // Channels keyed at the same times share one accessor of them.
    std::vector<std::pair<std::vector<float>, int>> shared_times;
    for (const auto& c : channels) {
        tinygltf::AnimationSampler sampler;
        sampler.input = -1;
        // Times are compared exactly and shared only within this clip: three channels keyed at 0,
        // 1 and 2 store those times once.
        for (const auto& [times, accessor] : shared_times) {
            if (times == c.times) sampler.input = accessor;
        }
        if (sampler.input < 0) {
            sampler.input = impl_->add_accessor(c.times, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
            // Accessors of key times must carry their bounds too.
            auto& times = model.accessors[sampler.input];
            // The first and last key serve as the bounds, so every channel needs at least one key
            // and its times must ascend.
            times.minValues = {c.times.front()};
            times.maxValues = {c.times.back()};
            shared_times.emplace_back(c.times, sampler.input);
        }
        if (c.path == "rotation") {
            sampler.output = impl_->add_accessor(c.values, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
        } else {
            // Translation and scale have three components in glTF, so the w of each value is
            // dropped; a rotation keeps all four.
            std::vector<glm::vec3> v3;
            for (const auto& v : c.values) v3.emplace_back(v);
            sampler.output = impl_->add_accessor(v3, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
        }
        sampler.interpolation = c.step ? "STEP" : "LINEAR";
        animation.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = static_cast<int>(animation.samplers.size()) - 1;
        channel.target_node = c.node;
        channel.target_path = c.path;
        animation.channels.push_back(channel);
    }
    model.animations.push_back(animation);
}

namespace {

// Neighbouring buffer views of the same kind become one, their accessors pointing into it at
// an offset: fewer entries in the file's header. Vertex attributes keep their own views (a
// shared one would need a stride), and so do images: only scenes without them are merged.
tinygltf::Model merged_views(const tinygltf::Model& source) {
    // The views must lie in buffer order, as add_view creates them. Key times of 12 bytes at 200
    // followed by values of 48 bytes at 212 become one view at 200 with length 60, and the second
    // accessor gets offset 12. Padding between two views is covered as well.
    tinygltf::Model model = source;
    std::vector<tinygltf::BufferView> views;
    std::vector<int> into(model.bufferViews.size(), -1);
    std::vector<std::size_t> shift(model.bufferViews.size(), 0);
    for (std::size_t i = 0; i < model.bufferViews.size(); ++i) {
        const auto& v = model.bufferViews[i];
        if (!views.empty() && v.target != TINYGLTF_TARGET_ARRAY_BUFFER && views.back().target == v.target) {
            auto& last = views.back();
            shift[i] = v.byteOffset - last.byteOffset;
            last.byteLength = v.byteOffset + v.byteLength - last.byteOffset;
        } else {
            views.push_back(v);
        }
        into[i] = static_cast<int>(views.size()) - 1;
    }
    for (auto& a : model.accessors) {
        if (a.bufferView < 0) continue;
        // The shift is looked up by the old view index, so this must come before the next line
        // replaces that index.
        a.byteOffset += shift[static_cast<std::size_t>(a.bufferView)];
        a.bufferView = into[static_cast<std::size_t>(a.bufferView)];
    }
    model.bufferViews = views;
    return model;
}

}  // namespace

bool GltfWriter::write(const std::string& path) const {
    tinygltf::TinyGLTF writer;
    // Only the exact, lower-case extension .glb gives the binary form; any other path gets
    // indented JSON.
    const bool binary = std::filesystem::path(path).extension() == ".glb";
    // Images already live in the buffer, so the writer never has to encode one.
    if (impl_->compact && impl_->model.images.empty()) {
        // The merge works on a copy, so the writer's own indices stay valid and more can be added
        // after a write.
        tinygltf::Model model = merged_views(impl_->model);
        return writer.WriteGltfSceneToFile(&model, path, true, true, !binary, binary);
    }
    return writer.WriteGltfSceneToFile(&impl_->model, path, true, true, !binary, binary);
}
