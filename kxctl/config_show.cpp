/*
 * Turns the loaded parameter model into name and value pairs, and those into shell lines or a JSON
 * object. One walk over the parameter table decides which rows appear, in what order, and from
 * which model field a value comes. Both output forms are built from that walk, so they agree on
 * names and values. The shared model is read as it stands at the call, so a configuration has to
 * be loaded first.
 */
#include "kxctl/config_show.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "config/params.h"
#include "config/writer.h"
#include "kxctl/value_text.h"
#include "platform/codepage.h"
#include "platform/json_text.h"

namespace kxctl {

using namespace config;
using platform::json_string;

namespace {

std::string list(std::initializer_list<const char*> values)
{
    // As the file holds it: an empty item keeps its place (",5,40").
    std::string out;
    // Empty before the first item and a comma from then on, so blank items at the end keep their
    // commas too: "255", "", "" gives "255,,".
    const char* sep = "";
    for (const char* v : values) {
        out += sep;
        out += trimmed(v);
        sep = ",";
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> config_show_entries()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const config_param& row : config_table) {
        if (row.keyword[0] == '\0' || row.keyword[0] == ';')
            continue;
        std::string value;
        // The cases named here take their text from separate model fields, not from the row's own
        // value; a list goes out under the one keyword.
        switch (row.identifier) {
        case id_config: value = trimmed(model.machine_type); break;
        case id_name: value = model.machine_name; break;
        case id_tsa: value = list({model.tsa_interval, model.tsa_server, model.tsa_key_poll}); break;
        case id_fcb: value = list({model.fcb_files, model.fcb_dirs}); break;
        case id_obr:
            value = list({model.obr[0], model.obr[1], model.obr[2], model.obr[3], model.obr[4]});
            break;
        case id_otu:
            value = list({model.otu[0], model.otu[1], model.otu[2], model.otu[3], model.otu[4]});
            break;
        case id_lpt: value = config_lpt_devices(); break;
        default: value = trimmed(row.value); break;
        }
        out.emplace_back(row.keyword, value);
        // The sub-value is added whatever the flag's value is, so the number and order of the
        // entries do not depend on the values. config_plan_make pairs two such lists by index and
        // needs this.
        switch (row.identifier) {
        case id_apn: out.emplace_back("APN.STRING", trimmed(model.apn_string)); break;
        case id_bsv: out.emplace_back("BSV.CARD", trimmed(model.bsv_card)); break;
        case id_msv: out.emplace_back("MSV.DIRECTORY", trimmed(model.msv_dir)); break;
        case id_xmem: out.emplace_back("XMEM.STRING", trimmed(model.xmem_string)); break;
        default: break;
        }
    }
    return out;
}

std::string config_show_text()
{
    std::string out;
    for (const auto& [name, value] : config_show_entries())
        out += name + "=" + platform::shell_text(value) + "\n";
    return out;
}

std::string config_show_json()
{
    std::string out = "{\n";
    out += "  \"machine_type\": " + json_string(trimmed(model.machine_type)) + ",\n";
    out += "  \"machine_name\": " + json_string(model.machine_name) + ",\n";
    out += "  \"parameters\": {\n";
    auto entries = config_show_entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += "    " + json_string(entries[i].first) + ": " + json_string(entries[i].second) +
               (i + 1 < entries.size() ? ",\n" : "\n");
    out += "  },\n";
    out += "  \"message_directory\": " + json_string(trimmed(model.msv_dir)) + ",\n";
    out += "  \"security_directory\": " + json_string(trimmed(model.ssv)) + "\n";
    return out + "}\n";
}

}  // namespace kxctl
