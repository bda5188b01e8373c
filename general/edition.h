// The MIRAL edition of the suite, known by its product name: its card editor asks only
// for an interrupt and a node number.
#pragma once

namespace general {

// Whether the product name begins with "MIRAL" (ignoring case).
bool miral_edition();

// The product name that miral_edition tests; nullptr goes back to the banner's.
void edition_product_set(const char* product);

}  // namespace general
