// Every record form of KXCFG2, where a field's check and help find its row.
#include "resources/record_form.h"
#include "resources/shares.h"
#include "resources/use_form.h"
#include "resources/user_form.h"

namespace resources {

const record_form* const record_forms[] = {
    &share_form, &use_form, &drive_form, &batch_form, &user_form, nullptr,
};

}  // namespace resources
