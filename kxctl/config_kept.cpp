/*
 * Finds out what the file would keep by writing the model to text and reading that text back, so
 * the writer's rules need not be repeated here. config_kept_entries makes this round trip on the
 * global model and then restores it. config_kept_reason explains a lost value by trial: it changes
 * the model, repeats the round trip and looks whether the value survives.
 */
#include "kxctl/config_kept.h"

#include <cstdio>
#include <cstring>

#include "config/params.h"
#include "config/reader.h"
#include "config/writer.h"
#include "kxctl/config_show.h"

namespace kxctl {

using namespace config;

std::vector<std::pair<std::string, std::string>> config_kept_entries()
{
    // Written before the reset, which clears the model this text is made from.
    std::string text = config_write_text();
    config_model asked = model;
    config_model_reset();
    config_set_defaults("NO");
    config_read_text(text);
    auto kept = config_show_entries();
    // Restored only after the entries are taken, or they would show the asked values.
    model = asked;
    return kept;
}

namespace {

// The value of one entry, or null.
const std::string* entry_value(const std::vector<std::pair<std::string, std::string>>& entries,
                               const std::string& name)
{
    for (const auto& [n, v] : entries)
        if (n == name)
            return &v;
    return nullptr;
}

// Values the file keeps only while their flag is YES.
struct flag_value { const char* name; const char* flag; };
constexpr flag_value flag_values[] = {
    {"APN.STRING", "APN"}, {"BSV.CARD", "BSV"}, {"MSV.DIRECTORY", "MSV"},
    {"XMEM.STRING", "XMEM"}, {"SSV", "SECURE"},
};

}  // namespace

std::string config_kept_reason(const std::string& name)
{
    const auto want = config_show_entries();
    const std::string* asked = entry_value(want, name);
    const std::string value = asked ? *asked : "";
    // Whether the file would keep the value after a change of the model.
    auto kept_with = [&](auto change) {
        config_model was = model;
        change();
        auto kept = config_kept_entries();
        model = was;
        const std::string* k = entry_value(kept, name);
        return k && *k == value;
    };
    // Copies as many bytes as the field has, so machine_type may be no larger than the three bytes
    // of "NS" and its null.
    auto to_netserver = [] { std::memcpy(model.machine_type, "NS", sizeof model.machine_type); };
    bool netserver = std::strcmp(model.machine_type, "NS") == 0;
    if (!netserver && kept_with(to_netserver))
        return name + " is kept only with CONFIG=NS";
    for (const flag_value& f : flag_values) {
        if (name != f.name)
            continue;
        config_param* flag = config_row_for_keyword(f.flag);
        // Pads with blanks to the field's width less the null: a width of 5 gives "YES" and one
        // blank.
        auto flag_on = [&] { std::snprintf(flag->value, flag->width, "%-*s", flag->width - 1, "YES"); };
        // Both are named only when the flag alone does not save the value but the flag with NS
        // does.
        if (!netserver && !kept_with(flag_on) && kept_with([&] { flag_on(); to_netserver(); }))
            return name + " is kept only with " + f.flag + "=YES and CONFIG=NS";
        return name + " is kept only with " + f.flag + "=YES";
    }
    if (name == "LBC" || name == "LFL")
        return name + " is kept only with a PT-ARC board (BRD)";
    if (name == "1LBC" || name == "1LFL")
        return name + " is kept only with a PT-ARC board (1BRD)";
    return "the file does not keep " + name + " with the other values";
}

}  // namespace kxctl
