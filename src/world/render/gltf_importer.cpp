/*
 * Turns a glTF file into an ImportedScene whose arrays keep the file's own order, so an index in
 * the file means the same thing in the scene. Accessor data goes through one bounds-checked reader
 * that widens it to floats, and surfaces, clips and skin matrices are built from that. The loader
 * first settles node names and parent links, then reads images, materials, meshes and skins,
 * because later steps check their references against earlier arrays. Bad references become -1 and
 * bad entries become empty placeholders where dropping them would shift the indices after them.
 */
#include "world/render/gltf_importer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <glm/geometric.hpp>
#include <tiny_gltf.h>

#include "core/console.h"

namespace {

// Decodes embedded and referenced textures with Qt rather than the library's own decoder, so a
// broken image leaves an empty texture instead of failing the whole scene.
bool decode_image(tinygltf::Image* image, const int, std::string*, std::string* warn, int, int,
                  const unsigned char* bytes, int size, void*) {
    QImage decoded;
    if (bytes != nullptr && size > 0) decoded.loadFromData(bytes, size);
    if (decoded.isNull()) {
        if (warn != nullptr) *warn += "texture " + image->name + " does not decode\n";
        // A zero size marks the image as failed; the loader later turns it into a null QImage at
        // the same index.
        image->width = image->height = 0;
        image->image.clear();
        // Returning false would make tinygltf fail the whole load.
        return true;
    }
    decoded = decoded.convertToFormat(QImage::Format_RGBA8888);
    image->width = decoded.width();
    image->height = decoded.height();
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // The cast comes first so that the product is computed in size_t and not in int.
    image->image.resize(static_cast<std::size_t>(decoded.width()) * decoded.height() * 4);
    // Rows are packed without gaps, the layout the loader checks for. In a 2x3 image each row
    // takes 8 bytes, row 2 starts at byte 16, and the buffer holds 24.
    for (int y = 0; y < decoded.height(); ++y) {
        std::memcpy(image->image.data() + static_cast<std::size_t>(y) * decoded.width() * 4,
                    decoded.constScanLine(y), static_cast<std::size_t>(decoded.width()) * 4);
    }
    return true;
}

// Reads an accessor as floats, `components` per element, normalising integer data when the
// accessor says so. Empty when the accessor does not fit its buffer.
std::vector<float> read_floats(const tinygltf::Model& model, int accessor_index, int components) {
    std::vector<float> out;
    if (accessor_index < 0 || accessor_index >= static_cast<int>(model.accessors.size())) return out;
    const auto& accessor = model.accessors[accessor_index];
    // The accessor's own shape may differ from what the caller asked for; `have` drives the byte
    // layout and `components` the output layout.
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    if (have <= 0 || size <= 0 || accessor.bufferView < 0 ||
        accessor.bufferView >= static_cast<int>(model.bufferViews.size())) {
        return out;
    }
    const auto& view = model.bufferViews[accessor.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return out;
    const auto& data = model.buffers[view.buffer].data;
    // A stride of 0 means the elements are packed back to back, so the element size is used.
    // Interleaved vertex data has a larger stride.
    const std::size_t stride = view.byteStride > 0 ? view.byteStride : static_cast<std::size_t>(have * size);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // This must precede the next line, where count - 1 would wrap around for an unsigned zero.
    if (accessor.count == 0) return out;
    // The last element needs only its own bytes, not a full stride. Three float vec3 elements with
    // stride 32 from offset 0 end at 32 * 2 + 12 = 76, not 96. The end must fit both the buffer
    // and the view.
    const std::size_t last_end = start + stride * (accessor.count - 1) + static_cast<std::size_t>(have * size);
    if (last_end > data.size() || last_end > view.byteOffset + view.byteLength) return out;
    // Components the accessor lacks stay 0, and those beyond the requested number are not read.
    out.assign(accessor.count * components, 0.0f);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = data.data() + start + stride * i;
        for (int c = 0; c < std::min(have, components); ++c) {
            const unsigned char* p = element + c * size;
            float v = 0.0f;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // The bytes may not be aligned for the type, so wider values are copied out
                    // rather than read through a cast pointer.
                    std::memcpy(&v, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = *p;
                    if (accessor.normalized) v /= 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE:
                    v = static_cast<float>(*reinterpret_cast<const int8_t*>(p));
                    // Signed bytes reach -128, and -128 / 127 is slightly below -1, hence the
                    // clamp. Shorts are treated the same way with 32767.
                    if (accessor.normalized) v = std::max(v / 127.0f, -1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s;
                    if (accessor.normalized) v /= 65535.0f;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t s;
                    std::memcpy(&s, p, 2);
                    v = s;
                    if (accessor.normalized) v = std::max(v / 32767.0f, -1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t s;
                    std::memcpy(&s, p, 4);
                    v = static_cast<float>(s);
                    break;
                }
                // An unhandled component type discards the whole result, so callers see the same
                // empty vector as for a bad accessor.
                default: return {};
            }
            out[i * components + c] = v;
        }
        // A colour given as RGB is opaque.
        if (components == 4 && have == 3) out[i * components + 3] = 1.0f;
    }
    return out;
}

// Reads an index accessor through read_floats, so it shares those range checks and accepts any
// integer width handled there. An accessor that is not scalar, or does not fit, gives an empty
// list, which leaves the surface without triangles.
std::vector<unsigned> read_indices(const tinygltf::Model& model, int accessor_index) {
    std::vector<unsigned> out;
    if (accessor_index < 0 || accessor_index >= static_cast<int>(model.accessors.size())) return out;
    const auto& accessor = model.accessors[accessor_index];
    if (accessor.type != TINYGLTF_TYPE_SCALAR) return out;
    auto values = read_floats(model, accessor_index, 1);
    out.reserve(values.size());
    // Float holds every index below 2^24 exactly, far beyond any mesh of ours.
    for (float v : values) out.push_back(static_cast<unsigned>(v));
    return out;
}

// Groups a flat float array into glm vectors: 12 floats become four vec3, with out[1] taken from
// flat[3] to flat[5]. The caller must have read the data with the same number of components as
// Vec.
template <typename Vec>
std::vector<Vec> as_vectors(const std::vector<float>& flat) {
    constexpr int n = Vec::length();
    std::vector<Vec> out(flat.size() / n);
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (int c = 0; c < n; ++c) out[i][c] = flat[i * n + c];
    }
    return out;
}

// Builds one surface from a primitive. The positions set the vertex count, and every other vertex
// array either matches it or is left empty. Material and joint indices are taken as they stand
// here; the loader checks them once materials and skins are known.
ImportedSurface read_surface(const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
    ImportedSurface surface;
    const auto attribute = [&](const char* name) {
        const auto it = primitive.attributes.find(name);
        // An absent attribute gives -1, which read_floats answers with an empty vector.
        return it == primitive.attributes.end() ? -1 : it->second;
    };
    surface.positions = as_vectors<glm::vec3>(read_floats(model, attribute("POSITION"), 3));
    const std::size_t n = surface.positions.size();
    // An optional array of the wrong length is dropped whole, so code that walks the vertices can
    // index a non-empty one with the position's index.
    const auto keep = [n](auto values) { return values.size() == n ? values : decltype(values){}; };
    surface.normals = keep(as_vectors<glm::vec3>(read_floats(model, attribute("NORMAL"), 3)));
    surface.uvs = keep(as_vectors<glm::vec2>(read_floats(model, attribute("TEXCOORD_0"), 2)));
    surface.colors = keep(as_vectors<glm::vec4>(read_floats(model, attribute("COLOR_0"), 4)));
    const auto joints = keep(as_vectors<glm::vec4>(read_floats(model, attribute("JOINTS_0"), 4)));
    auto weights = keep(as_vectors<glm::vec4>(read_floats(model, attribute("WEIGHTS_0"), 4)));
    // Joints and weights mean nothing apart, so both are stored or neither is.
    if (!joints.empty() && !weights.empty()) {
        surface.joints.reserve(n);
        for (const auto& j : joints) surface.joints.emplace_back(glm::u16vec4(j));
        for (auto& w : weights) {
            // Weights are scaled to sum to 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). A vertex
            // with no weight at all would divide by zero, so it follows its first joint fully.
            const float sum = w.x + w.y + w.z + w.w;
            w = sum > 0.0f ? w / sum : glm::vec4(1, 0, 0, 0);
        }
        surface.weights = std::move(weights);
    }
    if (primitive.indices >= 0) {
        surface.indices = read_indices(model, primitive.indices);
    } else {
        // Without an index list the vertices are used in order, which gives 0, 1, 2 for the first
        // triangle.
        for (unsigned i = 0; i < n; ++i) surface.indices.push_back(i);
    }
    // Only whole triangles whose corners exist are kept.
    surface.indices.resize(surface.indices.size() / 3 * 3);
    // One bad index empties the whole list; removing it alone would shift the corners of every
    // triangle after it.
    if (std::any_of(surface.indices.begin(), surface.indices.end(), [n](unsigned i) { return i >= n; })) {
        surface.indices.clear();
    }
    surface.material = primitive.material;
    return surface;
}

// Converts one animation into tracks keyed by node name, so the nodes must already have their
// final names. A channel with a bad target, a bad sampler, an unsupported path or mismatched data
// is skipped, and the others still load.
ImportedClip read_clip(const tinygltf::Model& model, const tinygltf::Animation& animation,
                       const std::vector<ImportedNode>& nodes) {
    ImportedClip clip;
    clip.name = animation.name;
    for (const auto& channel : animation.channels) {
        if (channel.target_node < 0 || channel.target_node >= static_cast<int>(nodes.size())) continue;
        if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size())) continue;
        const auto& sampler = animation.samplers[channel.sampler];
        AnimationTrack track;
        track.target = nodes[channel.target_node].name;
        // Translation and scale carry three floats per key; rotation raises this to four.
        int components = 3;
        if (channel.target_path == "translation") {
            track.property = TrackProperty::Translation;
        } else if (channel.target_path == "rotation") {
            track.property = TrackProperty::Rotation;
            components = 4;
        } else if (channel.target_path == "scale") {
            track.property = TrackProperty::Scale;
        } else {
            continue;  // morph weights are not ours
        }
        // Cubic splines are read through their middle values, which are the keyed ones.
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        // Cubic splines end up as Linear here, since only their keyed values are kept.
        track.interpolation = sampler.interpolation == "STEP" ? TrackInterpolation::Step : TrackInterpolation::Linear;
        const auto times = read_floats(model, sampler.input, 1);
        const auto values = read_floats(model, sampler.output, components);
        // A cubic key stores three elements: in-tangent, value, out-tangent.
        const std::size_t per_key = cubic ? 3 : 1;
        // Together these tests guarantee that the reads below stay inside `values` and that the
        // track gets at least one key, which the length update relies on.
        if (times.empty() || values.size() != times.size() * per_key * components) continue;
        for (std::size_t k = 0; k < times.size(); ++k) {
            // For key 2 of a cubic translation this is (2 * 3 + 1) * 3 = 21, so floats 21 to 23
            // are read. A linear one starts at 6.
            const std::size_t at = (k * per_key + (cubic ? 1 : 0)) * components;
            TrackValue v(0.0f);
            for (int c = 0; c < components; ++c) v[c] = values[at + c];
            // Key times must not decrease. The track ends before the first key that goes back in
            // time; equal times are kept.
            if (!track.keys.empty() && times[k] < track.keys.back().time) break;
            track.keys.push_back({times[k], v});
        }
        clip.clip.length = std::max(clip.clip.length, track.keys.back().time);
        clip.clip.tracks.push_back(std::move(track));
    }
    return clip;
}

}  // namespace

// Checks the path, lets tinygltf parse the file, then copies the model into plain structures. The
// result is empty only when the file is missing or tinygltf rejects it; damage inside an accepted
// file costs just the part concerned.
std::optional<ImportedScene> GltfImporter::load(const std::string& path) {
    // The error_code overload reports filesystem errors as false instead of throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        console::warn("glTF scene missing: " + path);
        return std::nullopt;
    }
    tinygltf::TinyGLTF loader;
    // The decoder has to be installed before loading, because images are decoded during the load
    // call.
    loader.SetImageLoader(&decode_image, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = std::filesystem::path(path).extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                           : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    if (!ok) {
        std::string reason = err.empty() ? warn : err;
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        console::warn("glTF scene failed to load: " + path + (reason.empty() ? "" : " (" + reason + ")"));
        return std::nullopt;
    }

    ImportedScene scene;
    scene.path = path;
    const int node_count = static_cast<int>(model.nodes.size());
    // Sized once up front, so a node's position here equals its index in the file, which meshes,
    // skins and clips refer to.
    scene.nodes.resize(model.nodes.size());
    std::vector<std::string> used;
    for (int i = 0; i < node_count; ++i) {
        const auto& source = model.nodes[i];
        ImportedNode& node = scene.nodes[i];
        node.name = source.name.empty() ? "Node" + std::to_string(i) : source.name;
        // Clips and lookups address nodes by name, so a repeat gets its index appended: if nodes 1
        // and 4 are both "Arm", node 4 becomes "Arm_4".
        if (std::find(used.begin(), used.end(), node.name) != used.end()) node.name += "_" + std::to_string(i);
        used.push_back(node.name);
        // A node gives either a full matrix or separate parts; the matrix wins and is split into
        // translation, rotation and scale.
        if (source.matrix.size() == 16) {
            glm::mat4 m;
            // glTF and glm both store columns first, so element 13 lands in m[3][1], the y of the
            // translation.
            for (int c = 0; c < 16; ++c) m[c / 4][c % 4] = static_cast<float>(source.matrix[c]);
            node.translation = glm::vec3(m[3]);
            // The length of each basis column is the scale along that axis; dividing it out below
            // leaves the rotation.
            node.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
            // The floor avoids a division by zero when an axis is scaled to nothing.
            const glm::mat3 r(glm::vec3(m[0]) / std::max(node.scale.x, 1e-8f), glm::vec3(m[1]) / std::max(node.scale.y, 1e-8f),
                              glm::vec3(m[2]) / std::max(node.scale.z, 1e-8f));
            node.rotation = glm::quat_cast(r);
        } else {
            if (source.translation.size() == 3) {
                node.translation = {source.translation[0], source.translation[1], source.translation[2]};
            }
            if (source.rotation.size() == 4) {
                // glTF orders a quaternion x, y, z, w while this glm constructor takes w first:
                // the file's (0, 0, 0, 1) becomes quat(1, 0, 0, 0).
                node.rotation = glm::normalize(glm::quat(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                                                         static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
            }
            if (source.scale.size() == 3) node.scale = {source.scale[0], source.scale[1], source.scale[2]};
        }
        // After this, a mesh or skin index that is not negative is valid, and later code tests
        // only the sign.
        node.mesh = source.mesh >= 0 && source.mesh < static_cast<int>(model.meshes.size()) ? source.mesh : -1;
        node.skin = source.skin >= 0 && source.skin < static_cast<int>(model.skins.size()) ? source.skin : -1;
    }
    // A node claimed twice, or a loop, keeps its first parent and loses the rest.
    for (int i = 0; i < node_count; ++i) {
        for (int child : model.nodes[i].children) {
            if (child < 0 || child >= node_count || child == i || scene.nodes[child].parent >= 0) continue;
            bool loops = false;
            // Climbs from the would-be parent to its root. If node 0 lists 1 and node 1 lists 0,
            // the first link is made; for the second, the climb from 1 reaches 0, the child
            // itself, so it is refused. Links accepted so far contain no loop, so the climb ends.
            for (int p = i; p >= 0; p = scene.nodes[p].parent) {
                if (p == child) { loops = true; break; }
            }
            if (loops) continue;
            scene.nodes[child].parent = i;
            scene.nodes[i].children.push_back(child);
        }
    }
    // Roots can be told only after all links are settled, since a parent may come later in the
    // file than its child.
    for (int i = 0; i < node_count; ++i) {
        if (scene.nodes[i].parent < 0) scene.roots.push_back(i);
    }

    for (const auto& image : model.images) {
        // The size test protects the QImage below, which reads width * 4 bytes per row straight
        // from this buffer.
        if (image.width > 0 && image.height > 0 && image.component == 4 && image.bits == 8 &&
            image.image.size() == static_cast<std::size_t>(image.width) * image.height * 4) {
            QImage decoded(image.image.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
            // That QImage only borrows the model's pixels, and the model is destroyed on return,
            // so a deep copy is stored.
            scene.images.push_back(decoded.copy());
        } else {
            // The null image holds the place, so the materials' image indices stay right.
            scene.images.emplace_back();
        }
    }
    for (const auto& source : model.materials) {
        ImportedMaterial material;
        material.name = source.name;
        const auto& pbr = source.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4) {
            material.albedo = {pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]};
        }
        const int texture = pbr.baseColorTexture.index;
        // A material names a texture and the texture names an image; what is stored is the image
        // index.
        if (texture >= 0 && texture < static_cast<int>(model.textures.size())) {
            const int image = model.textures[texture].source;
            if (image >= 0 && image < static_cast<int>(scene.images.size())) material.albedo_texture = image;
        }
        material.metallic = static_cast<float>(pbr.metallicFactor);
        material.roughness = static_cast<float>(pbr.roughnessFactor);
        if (source.emissiveFactor.size() == 3) {
            material.emission = {source.emissiveFactor[0], source.emissiveFactor[1], source.emissiveFactor[2]};
        }
        // Only BLEND sets this; OPAQUE and MASK both leave it false.
        material.blend = source.alphaMode == "BLEND";
        material.double_sided = source.doubleSided;
        scene.materials.push_back(std::move(material));
    }
    for (const auto& source : model.meshes) {
        ImportedMesh mesh;
        mesh.name = source.name;
        for (const auto& primitive : source.primitives) {
            // Points, lines, strips and fans are skipped, as the index handling assumes separate
            // triangles. A mode of -1 is unset and counts as triangles.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) continue;
            ImportedSurface surface = read_surface(model, primitive);
            if (surface.material >= static_cast<int>(scene.materials.size())) surface.material = -1;
            mesh.surfaces.push_back(std::move(surface));
        }
        // A mesh is stored even with no surfaces left, so node mesh indices still match.
        scene.meshes.push_back(std::move(mesh));
    }
    for (const auto& source : model.skins) {
        ImportedSkin skin;
        skin.name = source.name;
        // A bad joint becomes -1 rather than being removed, because vertices and inverse bind
        // matrices refer to joints by position.
        for (int joint : source.joints) skin.joints.push_back(joint >= 0 && joint < node_count ? joint : -1);
        const auto binds = read_floats(model, source.inverseBindMatrices, 16);
        for (std::size_t j = 0; j < skin.joints.size(); ++j) {
            glm::mat4 m(1.0f);
            // The matrices are used only if there is exactly one per joint; otherwise all stay
            // identity. Joint 2 reads floats 32 to 47.
            if (binds.size() == skin.joints.size() * 16) {
                for (int c = 0; c < 16; ++c) m[c / 4][c % 4] = binds[j * 16 + c];
            }
            skin.inverse_binds.push_back(m);
        }
        scene.skins.push_back(std::move(skin));
    }
    // Joint indices beyond the skin would read outside its palette: they fall back to joint 0.
    for (const auto& node : scene.nodes) {
        if (node.mesh < 0) continue;
        // Without a skin the count is 0, so every joint index is reset.
        const std::size_t joints = node.skin >= 0 ? scene.skins[node.skin].joints.size() : 0;
        for (auto& surface : scene.meshes[node.mesh].surfaces) {
            for (std::size_t v = 0; v < surface.joints.size(); ++v) {
                for (int c = 0; c < 4; ++c) {
                    if (surface.joints[v][c] >= joints) {
                        surface.joints[v][c] = 0;
                        // With a 3-joint skin, index 7 becomes 0 with weight 0, so joint 0 gains
                        // no influence from it. When there are no joints the weight is left as it
                        // was.
                        surface.weights[v][c] = joints == 0 ? surface.weights[v][c] : 0.0f;
                    }
                }
            }
        }
    }
    for (const auto& animation : model.animations) scene.clips.push_back(read_clip(model, animation, scene.nodes));
    return scene;
}
