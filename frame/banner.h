// The version banner that every program writes when it refuses its command line.
#pragma once

namespace frame {

// The build constants of the banner.
extern const char banner_product[];
extern const char banner_version[];
extern const char banner_release[];  // the release letter, written after the version
extern const char banner_date[];     // the build date
extern const char banner_notice[];

// Writes the banner to standard output, with path on its last line.
void banner_print(const char* path);

// banner_print, then the program ends with exit code 0.
[[noreturn]] void banner_exit(const char* path);

}  // namespace frame
