// varnholt-hero-models ROOT: writes every hero model file under ROOT (the repository root, to
// refresh the committed files under assets/heroes), reading the batch manifest found there.
#include <cstdio>
#include <string>

#include "hero_models.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnholt-hero-models ROOT\n");
        return 2;
    }
    const std::string root = argv[1];
    if (!hero_models::write_all(root + "/data/s11_batch15/manifest.json", root)) {
        std::fprintf(stderr, "cannot write the hero models under %s\n", root.c_str());
        return 1;
    }
    return 0;
}
