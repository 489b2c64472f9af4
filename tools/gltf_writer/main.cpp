// varnholt-gltf-rig OUT: writes the rigged test body (see rigged_body.h) to OUT (.glb or .gltf).
#include <cstdio>

#include "rigged_body.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnholt-gltf-rig OUT.glb\n");
        return 2;
    }
    if (!rigged_body::write(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
