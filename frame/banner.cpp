#include "frame/banner.h"

#include <cstdio>
#include <cstdlib>

namespace frame {

// The values come from the build (frame/CMakeLists.txt), so that one version number
// serves the banner, the launcher and the tool.
const char banner_product[] = "VELMORA";
const char banner_version[] = KX_VERSION;
const char banner_release[] = KX_RELEASE;
const char banner_date[] = KX_BUILD_DATE;
const char banner_notice[] = KX_NOTICE;

// The banner block of the refusal.
void banner_print(const char* path)
{
    std::printf("\n\n%s v%s%s (%s)\n%s\nPath: %s\n", banner_product, banner_version, banner_release, banner_date,
                banner_notice, path ? path : "");
}

// The banner as the last words of a program.
void banner_exit(const char* path)
{
    banner_print(path);
    std::exit(0);
}

}  // namespace frame
