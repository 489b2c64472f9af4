// varnholt-hero-art ROOT: writes the hero portraits, the ability and card emblems and the
// menu's citadel picture under ROOT (the repository root, to refresh the files in assets/).
// The style glyphs and the roster faces it reuses are read from the resource root.
#include <cstdio>

#include "hero_art.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnholt-hero-art ROOT\n");
        return 2;
    }
    if (!hero_art::write_all(argv[1])) {
        std::fprintf(stderr, "cannot write the pictures under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
