#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"

// Under libFuzzer: with TRAMELO_FUZZ_SEEDS set to a folder, the program writes its seed inputs
// there and ends, so that a fuzz session starts from them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("TRAMELO_FUZZ_SEEDS")) {
    int n = 0;
    for (const std::string& seed : FuzzSeeds()) {
      const std::string path = std::string(dir) + "/seed-" + std::to_string(++n);
      std::FILE* f = std::fopen(path.c_str(), "wb");
      if (!f || std::fwrite(seed.data(), 1, seed.size(), f) != seed.size()) return 1;
      std::fclose(f);
    }
    std::exit(0);
  }
  return 0;
}
