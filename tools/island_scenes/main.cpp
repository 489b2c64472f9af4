// varnholt-island-scenes ROOT: writes the world's island, nexus and arena scenes under ROOT
// (the repository root, to refresh the committed files under assets/).
#include <cstdio>

#include "island_scenes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnholt-island-scenes ROOT\n");
        return 2;
    }
    if (!island_scenes::write_all(argv[1])) {
        std::fprintf(stderr, "cannot write the scenes under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
