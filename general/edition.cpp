/*
 * Tests the product name; an override is kept as a pointer, so its string must stay alive.
 */
#include "general/edition.h"

#include <strings.h>

#include "frame/banner.h"

namespace general {

namespace {
const char* product = nullptr;
}

bool miral_edition()
{
    return strncasecmp(product ? product : frame::banner_product, "MIRAL", 5) == 0;
}

void edition_product_set(const char* name)
{
    product = name;
}

}  // namespace general
