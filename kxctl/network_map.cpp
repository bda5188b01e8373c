#include "kxctl/network_map.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "config/params.h"
#include "config/reader.h"
#include "kxctl/host_file.h"
#include "kxctl/machine_apply.h"
#include "kxctl/machine_document.h"
#include "kxctl/output.h"
#include "kxctl/record_list.h"
#include "kxctl/users_list.h"
#include "kxctl/value_text.h"
#include "platform/codepage.h"
#include "records/share_record.h"
#include "records/use_record.h"
#include "records/user_record.h"

extern char** environ;

namespace kxctl {

namespace {

struct use_entry {
    std::string device, netserver, short_name;
};

struct share_entry {
    std::string short_name, path;
    bool device;
};

struct user_entry {
    std::string id, name, use_file;
    std::vector<use_entry> uses;
};

struct machine {
    std::string netdir, type, name;
    std::vector<share_entry> shares;
    std::vector<use_entry> uses;  // KXUSES.SYS: what the machine itself attaches
    std::vector<user_entry> users;
};

// Reads the live records of a file that is there; a missing file has none.
int read_records(const std::string& path, int length, const std::function<void(int32_t, const uint8_t*)>& visit)
{
    std::string dos_path, error;
    if (!host_file_to_dos(path, dos_path, error)) {
        say(error);
        return 1;
    }
    if (!host_file_exists(dos_path))
        return 0;
    return record_list_read(path, length, visit);
}

int read_uses(const std::string& path, std::vector<use_entry>& uses)
{
    return read_records(path, records::use_record_length, [&uses](int32_t, const uint8_t* r) {
        if (records::record_word(r, records::use_kind_offset) != records::use_kind_resource)
            return;
        namespace col = records::use_column;
        uses.push_back({record_text(r, col::device.field), record_text(r, col::netserver.field),
                        record_text(r, col::short_name.field)});
    });
}

int read_machine(const std::string& netdir, machine& m)
{
    m.netdir = netdir;
    std::string file = record_file_in(netdir, "KXCONFIG.SYS"), dos_path, error;
    if (!host_file_to_dos(file, dos_path, error)) {
        say(error);
        return 1;
    }
    config::config_model_reset();
    config::config_set_defaults("NO");
    if (!host_file_exists(dos_path))
        return file_error("read", file, dos_path, platform::path_use::read, ENOENT);
    if (int rc = host_file_check("read", file, dos_path, 1024 * 1024))
        return rc;
    if (config::config_read(dos_path.c_str()) != 0)
        return file_error("read", file, dos_path, platform::path_use::read, 0);
    m.type = trimmed(config::model.machine_type);
    m.name = config::model.machine_name;
    bool secure = trimmed(config::model.secure) == "YES";
    std::string security_dir = trimmed(config::model.ssv);

    if (m.type == "NS") {
        int rc = read_records(record_file_in(netdir, "KXSHARES.SYS"), records::share_record_length,
                              [&m](int32_t, const uint8_t* r) {
            namespace col = records::share_column;
            std::string path = record_text(r, col::path.field);
            bool device = records::record_word(r, records::share_device_flag_offset) != 0 ||
                          records::share_path_is_device(path.c_str());
            m.shares.push_back({record_text(r, col::short_name.field), path, device});
        });
        if (rc)
            return rc;
    }
    if (int rc = read_uses(record_file_in(netdir, "KXUSES.SYS"), m.uses))
        return rc;
    if (m.type == "NS" && secure && !security_dir.empty()) {
        int rc = read_records(record_file_in(security_dir, "KXUSERS.SYS"), records::user_record_length,
                              [&m](int32_t, const uint8_t* r) {
            namespace col = records::user_column;
            m.users.push_back({record_text(r, col::user_id.field), record_text(r, col::user_name.field),
                               trimmed(record_text(r, col::use_file.field).c_str()), {}});
        });
        if (rc)
            return rc;
        for (user_entry& u : m.users)
            if (!u.use_file.empty() && (rc = read_uses(record_file_in(security_dir, (u.use_file + ".USR").c_str()), u.uses)))
                return rc;
    }
    return 0;
}

// A text of the document, in the code page the records hold; what is not a text (or
// not a text of the code page) is left empty, as a blank field would be.
std::string document_text(const document& object, const char* key)
{
    std::string out;
    if (!object.is_object() || !object.contains(key) || !object[key].is_string() ||
        !platform::utf8_to_cp437(object[key].get<std::string>().c_str(), out))
        return "";
    return out;
}

void document_uses(const document& doc, const std::string& set, std::vector<use_entry>& uses)
{
    if (!doc.contains("uses") || !doc["uses"].is_object() || !doc["uses"].contains(set) ||
        !doc["uses"][set].is_array())
        return;
    for (const document& u : doc["uses"][set])
        if (document_text(u, "kind") == use_kind_name(records::use_kind_resource))
            uses.push_back({document_text(u, "device"), document_text(u, "netserver"), document_text(u, "short_name")});
}

// The machine of a document of kxctl export, drawn as its files would be.
int read_document(const std::string& file, machine& m)
{
    document doc;
    if (int rc = document_read(file, doc))
        return rc;
    m.netdir = file;
    const document none = document::object();
    const document& config = doc.contains("config") ? doc["config"] : none;
    m.type = trimmed(document_text(config, "CONFIG").c_str());
    m.name = document_text(config, "NAME");
    bool secure = trimmed(document_text(config, "SECURE").c_str()) == "YES";
    if (m.type == "NS" && doc.contains("shares") && doc["shares"].is_array())
        for (const document& s : doc["shares"])
            m.shares.push_back({document_text(s, "short_name"), document_text(s, "path"),
                                s.is_object() && s.contains("device") && s["device"] == true});
    document_uses(doc, "KXUSES", m.uses);
    if (m.type == "NS" && secure && doc.contains("users") && doc["users"].is_array())
        for (const document& u : doc["users"]) {
            m.users.push_back({document_text(u, "user_id"), document_text(u, "user_name"),
                               trimmed(document_text(u, "use_file").c_str()), {}});
            if (!m.users.back().use_file.empty())
                document_uses(doc, m.users.back().use_file, m.users.back().uses);
        }
    return 0;
}

// A DOT string: UTF-8, in quotes, its quotes and backslashes escaped.
std::string dot_string(const std::string& cp437)
{
    std::string out = "\"";
    for (char ch : platform::cp437_to_utf8(cp437.c_str())) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

// The label of a node: its lines, each escaped, joined by DOT's line breaks.
std::string dot_label(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) {
        std::string s = dot_string(l);
        out += (out.empty() ? s.substr(0, s.size() - 1) : "\\n" + s.substr(1, s.size() - 2));
    }
    return out + "\"";
}

std::string upper_text(std::string s)
{
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

std::string share_id(const std::string& server, const std::string& share)
{
    return dot_string("share " + upper_text(trimmed(server.c_str())) + "\\" + upper_text(trimmed(share.c_str())));
}

std::string graph_of(const std::vector<machine>& machines)
{
    std::string out =
        "digraph network {\n"
        "    graph [rankdir=LR, fontname=\"DejaVu Sans Mono\", fontsize=11];\n"
        "    node [fontname=\"DejaVu Sans Mono\", fontsize=10];\n"
        "    edge [fontname=\"DejaVu Sans Mono\", fontsize=9];\n";
    std::set<std::string> shares;
    for (std::size_t i = 0; i < machines.size(); ++i) {
        const machine& m = machines[i];
        std::string id = dot_string("machine " + m.name);
        if (m.type != "NS") {
            out += "    " + id + " [shape=box, label=" +
                   dot_label({m.type == "WS" ? "WorkStation" : "machine", m.name}) + "];\n";
            continue;
        }
        out += "    subgraph " + dot_string("cluster " + std::to_string(i)) + " {\n";
        out += "        label=" + dot_string(m.name + " (" + m.netdir + ")") + ";\n";
        out += "        " + id + " [shape=box3d, label=" + dot_label({"NetServer", m.name}) + "];\n";
        for (const share_entry& s : m.shares) {
            std::string sid = share_id(m.name, s.short_name);
            shares.insert(sid);
            out += "        " + sid + " [shape=" + (s.device ? "cds" : "folder") +
                   ", label=" + dot_label({s.short_name, s.path}) + "];\n";
            out += "        " + id + " -> " + sid + " [style=dotted, arrowhead=none];\n";
        }
        for (const user_entry& u : m.users)
            out += "        " + dot_string("user " + m.name + " " + u.id) + " [shape=ellipse, label=" +
                   dot_label({u.id, u.name}) + "];\n";
        out += "    }\n";
    }
    // A share of a NetServer that was not given is drawn by its name alone.
    std::string edges;
    auto use_edges = [&](const std::string& from, const std::vector<use_entry>& uses, const std::string& note) {
        for (const use_entry& u : uses) {
            std::string sid = share_id(u.netserver, u.short_name);
            if (shares.insert(sid).second)
                out += "    " + sid + " [shape=folder, style=dashed, label=" +
                       dot_label({trimmed(u.short_name.c_str()), "on " + trimmed(u.netserver.c_str())}) + "];\n";
            edges += "    " + from + " -> " + sid + " [label=" + dot_string(trimmed(u.device.c_str()) + note) + "];\n";
        }
    };
    for (const machine& m : machines) {
        use_edges(dot_string("machine " + m.name), m.uses, "");
        for (const user_entry& u : m.users)
            use_edges(dot_string("user " + m.name + " " + u.id), u.uses, " (" + u.use_file + ".USR)");
    }
    return out + edges + "}\n";
}

// The graph through Graphviz's dot into standard output.
int render(const std::string& graph, const std::string& format)
{
    std::fflush(stdout);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        say(std::string("cannot start dot: ") + std::strerror(errno));
        return 1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    std::string type = "-T" + format;
    char dot[] = "dot";
    char* argv[] = {dot, type.data(), nullptr};
    pid_t child = -1;
    int err = posix_spawnp(&child, "dot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[0]);
    if (err != 0) {
        close(pipe_fds[1]);
        say("--format " + format + " needs Graphviz's dot (Debian package graphviz): " + std::strerror(err));
        return 1;
    }
    std::size_t put = 0;
    while (put < graph.size()) {
        ssize_t n = write(pipe_fds[1], graph.data() + put, graph.size() - put);
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            put += static_cast<std::size_t>(n);
    }
    close(pipe_fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (put < graph.size() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        say("dot -T" + format + " failed");
        return 1;
    }
    return 0;
}

int map(const command_args& args)
{
    const std::string* format = args.value("--format");
    std::string f = format ? *format : "dot";
    if (f != "dot" && f != "svg" && f != "png")
        return usage_error(map_command, "--format takes dot, svg or png, not \"" + f + "\"");
    std::vector<machine> machines;
    for (const std::string& netdir : args.operands) {
        machine m;
        std::error_code ec;
        bool is_document = !is_dos_path(netdir) && std::filesystem::is_regular_file(netdir, ec);
        if (int rc = is_document ? read_document(netdir, m) : read_machine(netdir, m))
            return rc;
        machines.push_back(m);
    }
    std::string graph = graph_of(machines);
    if (f == "dot")
        return output_write(graph);
    return render(graph, f);
}

constexpr option_row map_options[] = {
    {"--format", "dot|svg|png", "DOT text (the default), or drawn by Graphviz"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

const command_row map_command = {
    "map", "NETDIR...", 1, -1, map_options,
    "      Print a Graphviz graph of the machines whose network directories are given\n"
    "      (each holds its KXCONFIG.SYS), read without a lock, or whose documents of\n"
    "      kxctl export are: a NETDIR that is a file of the host is read as a\n"
    "      document and drawn as the machine's files would be. It draws each\n"
    "      NetServer, in a box named after its NETDIR, with its shared directories\n"
    "      and printers (KXSHARES.SYS) and, with SECURE on, the users of its security\n"
    "      directory; each WorkStation by its machine name. An arrow labelled with a\n"
    "      drive letter or device leads from a machine (its KXUSES.SYS) or a user\n"
    "      (the user's .USR use data set) to the share it uses; a share of a\n"
    "      NetServer not given is drawn dashed. --format svg or png pipes the graph\n"
    "      through dot, which the Debian package graphviz installs.\n",
    map,
};

}  // namespace kxctl
