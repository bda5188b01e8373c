// Terminal input bytes and their arrival times to 16-bit DOS key codes.
//
// Each step looks at the start of the pending bytes and answers: a key (or a swallowed
// sequence) of so many bytes, or "wait for more". Only Esc and the lead byte of a UTF-8
// character ever wait; once esc_delay has passed, key_decoder_tick settles them.
#include "key_decoder.h"

#include <string_view>

#include "codepage.h"
#include "dos_keys.h"

namespace platform {

namespace {

constexpr char esc = '\x1b';

using namespace dos_keys;

struct raw_key {
    const char* bytes;
    uint16_t code;
};

// What terminals send, a line per key with its forms side by side: xterm and VT220 (CSI
// n~, SS3 in application mode, as screen and tmux also send), rxvt (CSI n~ with $ for
// Shift, ^ for Ctrl, @ for both; CSI a-d Shift arrows, SS3 a-d Ctrl arrows), the Linux
// console (CSI [A..[E), kitty (CSI P, Q, S). The modified xterm forms (CSI 1;5H, CSI
// 5;5~) are worked out from these rows, not listed.
constexpr raw_key builtin_keys[] = {
    {"\x1bOP", key_f1},   {"\x1b[11~", key_f1},  {"\x1b[[A", key_f1},  {"\x1b[P", key_f1},
    {"\x1bOQ", key_f2},   {"\x1b[12~", key_f2},  {"\x1b[[B", key_f2},  {"\x1b[Q", key_f2},
    {"\x1bOR", key_f3},   {"\x1b[13~", key_f3},  {"\x1b[[C", key_f3},
    {"\x1bOS", key_f4},   {"\x1b[14~", key_f4},  {"\x1b[[D", key_f4},  {"\x1b[S", key_f4},
    {"\x1b[15~", key_f5}, {"\x1b[[E", key_f5},
    {"\x1b[17~", key_f6},
    {"\x1b[18~", key_f7},
    {"\x1b[19~", key_f8},
    {"\x1b[20~", key_f9},
    {"\x1b[21~", key_f10},
    {"\x1b[23~", key_f11},
    {"\x1b[24~", key_f12},
    // Where Shift-F1 and Shift-F2 are F11 and F12 (rxvt, Linux console, VT220 F13..F20).
    {"\x1b[25~", key_shift_f3}, {"\x1b[26~", key_shift_f4}, {"\x1b[28~", key_shift_f5},
    {"\x1b[29~", key_shift_f6}, {"\x1b[31~", key_shift_f7}, {"\x1b[32~", key_shift_f8},
    {"\x1b[33~", key_shift_f9}, {"\x1b[34~", key_shift_f10},
    {"\x1b[23$", key_shift_f11}, {"\x1b[24$", key_shift_f12},
    {"\x1b[11^", key_ctrl_f1}, {"\x1b[12^", key_ctrl_f2}, {"\x1b[13^", key_ctrl_f3},
    {"\x1b[14^", key_ctrl_f4}, {"\x1b[15^", key_ctrl_f5}, {"\x1b[17^", key_ctrl_f6},
    {"\x1b[18^", key_ctrl_f7}, {"\x1b[19^", key_ctrl_f8}, {"\x1b[20^", key_ctrl_f9},
    {"\x1b[21^", key_ctrl_f10}, {"\x1b[23^", key_ctrl_f11}, {"\x1b[24^", key_ctrl_f12},

    {"\x1b[A", key_up},    {"\x1bOA", key_up},    {"\x1b[a", key_up},    {"\x1bOa", key_ctrl_up},
    {"\x1b[B", key_down},  {"\x1bOB", key_down},  {"\x1b[b", key_down},  {"\x1bOb", key_ctrl_down},
    {"\x1b[C", key_right}, {"\x1bOC", key_right}, {"\x1b[c", key_right}, {"\x1bOc", key_ctrl_right},
    {"\x1b[D", key_left},  {"\x1bOD", key_left},  {"\x1b[d", key_left},  {"\x1bOd", key_ctrl_left},
    {"\x1b[E", key_centre}, {"\x1bOE", key_centre}, {"\x1b[G", key_centre},

    {"\x1b[H", key_home}, {"\x1bOH", key_home}, {"\x1b[1~", key_home}, {"\x1b[7~", key_home},
    {"\x1b[F", key_end},  {"\x1bOF", key_end},  {"\x1b[4~", key_end},  {"\x1b[8~", key_end},
    {"\x1b[2~", key_ins},
    {"\x1b[3~", key_del},
    {"\x1b[5~", key_pgup},
    {"\x1b[6~", key_pgdn},
    // rxvt: $ for Shift (the key itself), ^ for Ctrl, @ for Ctrl-Shift.
    {"\x1b[7$", key_home}, {"\x1b[7^", key_ctrl_home}, {"\x1b[7@", key_ctrl_home},
    {"\x1b[8$", key_end},  {"\x1b[8^", key_ctrl_end},  {"\x1b[8@", key_ctrl_end},
    {"\x1b[2$", key_ins},  {"\x1b[2^", key_ctrl_ins},  {"\x1b[2@", key_ctrl_ins},
    {"\x1b[3$", key_del},  {"\x1b[3^", key_ctrl_del},  {"\x1b[3@", key_ctrl_del},
    {"\x1b[5$", key_pgup}, {"\x1b[5^", key_ctrl_pgup}, {"\x1b[5@", key_ctrl_pgup},
    {"\x1b[6$", key_pgdn}, {"\x1b[6^", key_ctrl_pgdn}, {"\x1b[6@", key_ctrl_pgdn},

    // Shift-Tab; the Linux console sends Esc Tab.
    {"\x1b[Z", key_shift_tab}, {"\x1b\t", key_shift_tab},

    // The keypad in application mode (the terminal's keypad_xmit turns it on).
    {"\x1bOM", key_return},  {"\x1bOX", '='}, {"\x1bOj", '*'}, {"\x1bOk", '+'}, {"\x1bOl", ','},
    {"\x1bOm", '-'}, {"\x1bOn", '.'}, {"\x1bOo", '/'},
    {"\x1bOp", '0'}, {"\x1bOq", '1'}, {"\x1bOr", '2'}, {"\x1bOs", '3'}, {"\x1bOt", '4'},
    {"\x1bOu", '5'}, {"\x1bOv", '6'}, {"\x1bOw", '7'}, {"\x1bOx", '8'}, {"\x1bOy", '9'},
};

// A key with Shift, Ctrl or Alt: DOS has a code of its own for some of them only.
struct key_variants {
    uint16_t plain, shift, ctrl, alt;
};

constexpr key_variants modified_keys[] = {
    // plain         shift           ctrl             alt
    {key_f1,        key_shift_f1,  key_ctrl_f1,     key_alt_f1},
    {key_f2,        key_shift_f2,  key_ctrl_f2,     key_alt_f2},
    {key_f3,        key_shift_f3,  key_ctrl_f3,     key_alt_f3},
    {key_f4,        key_shift_f4,  key_ctrl_f4,     key_alt_f4},
    {key_f5,        key_shift_f5,  key_ctrl_f5,     key_alt_f5},
    {key_f6,        key_shift_f6,  key_ctrl_f6,     key_alt_f6},
    {key_f7,        key_shift_f7,  key_ctrl_f7,     key_alt_f7},
    {key_f8,        key_shift_f8,  key_ctrl_f8,     key_alt_f8},
    {key_f9,        key_shift_f9,  key_ctrl_f9,     key_alt_f9},
    {key_f10,       key_shift_f10, key_ctrl_f10,    key_alt_f10},
    {key_f11,       key_shift_f11, key_ctrl_f11,    key_alt_f11},
    {key_f12,       key_shift_f12, key_ctrl_f12,    key_alt_f12},
    {key_home,      key_home,      key_ctrl_home,   key_alt_home},
    {key_up,        key_up,        key_ctrl_up,     key_alt_up},
    {key_pgup,      key_pgup,      key_ctrl_pgup,   key_alt_pgup},
    {key_left,      key_left,      key_ctrl_left,   key_alt_left},
    {key_centre,    key_centre,    key_ctrl_centre, key_centre},
    {key_right,     key_right,     key_ctrl_right,  key_alt_right},
    {key_end,       key_end,       key_ctrl_end,    key_alt_end},
    {key_down,      key_down,      key_ctrl_down,   key_alt_down},
    {key_pgdn,      key_pgdn,      key_ctrl_pgdn,   key_alt_pgdn},
    {key_ins,       key_ins,       key_ctrl_ins,    key_alt_ins},
    {key_del,       key_del,       key_ctrl_del,    key_alt_del},
    {key_tab,       key_shift_tab, key_ctrl_tab,    key_alt_tab},
    // Ctrl-Return is the line feed.
    {key_return,    key_return,    key_ctrl_return, key_alt_return},
    // Backspace: the fields only know 8 (DOS Ctrl gives 0x7F).
    {key_backspace, key_backspace, key_backspace,   key_alt_backspace},
    {key_esc,       key_esc,       key_esc,         key_alt_esc},
};

// Kitty's CSI u numbers for the keypad, which it reports apart once CSI >1u is on.
struct kitty_key {
    long number;
    uint16_t code;
};

constexpr kitty_key kitty_keypad[] = {
    {57399, '0'}, {57400, '1'}, {57401, '2'}, {57402, '3'}, {57403, '4'},
    {57404, '5'}, {57405, '6'}, {57406, '7'}, {57407, '8'}, {57408, '9'},
    {57409, '.'}, {57410, '/'}, {57411, '*'}, {57412, '-'}, {57413, '+'},
    {57414, key_return},  {57415, '='}, {57416, ','},
    {57417, key_left}, {57418, key_right}, {57419, key_up},  {57420, key_down},
    {57421, key_pgup}, {57422, key_pgdn},  {57423, key_home}, {57424, key_end},
    {57425, key_ins},  {57426, key_del},   {57427, key_centre},
};

// No key's sequence is longer; a longer one is shrunk while it waits for its end.
constexpr std::size_t sequence_max = 64;

constexpr unsigned modifier_shift = 1, modifier_alt = 2, modifier_ctrl = 4;

// The Alt code of an ASCII letter, or 0 for any other byte.
uint16_t key_alt_letter(long ch)
{
    if (ch >= 'a' && ch <= 'z')
        return static_cast<uint16_t>(key_alt_letters[ch - 'a']);
    if (ch >= 'A' && ch <= 'Z')
        return static_cast<uint16_t>(key_alt_letters[ch - 'A']);
    return 0;
}

// F1..F10 for the digits 1..9, 0: Esc+digit and Alt+digit stand for the function keys.
uint16_t key_digit_function(long ch)
{
    return static_cast<uint16_t>(key_function[ch == '0' ? 9 : ch - '1']);
}

// The modifier bits of a modifier parameter (1 + shift 1 | alt 2 | ctrl 4; kitty's
// higher bits are Super, Hyper and the locks, which no DOS key has).
unsigned key_modifier_bits(long param)
{
    return param > 1 ? static_cast<unsigned>(param - 1) & 7u : 0u;
}

// The same for the xterm forms, where 8 is Meta: iTerm2 sends its Option key so, and to
// DOS that is Alt.
unsigned key_xterm_modifier_bits(long param)
{
    unsigned bits = param > 1 ? static_cast<unsigned>(param - 1) : 0u;
    if (bits & 8u)
        bits |= modifier_alt;
    return bits & 7u;
}

// Whether a key has forms with modifiers at all: a keypad character has none, so its
// modified sequence is no key.
bool key_has_variants(uint16_t code)
{
    for (const key_variants& row : modified_keys) {
        if (row.plain == code)
            return true;
    }
    return false;
}

// A key code with modifiers: Ctrl before Alt before Shift, where DOS has such a code;
// otherwise the key itself.
uint16_t key_modified(uint16_t code, unsigned mods)
{
    if (mods == 0)
        return code;
    for (const key_variants& row : modified_keys) {
        if (row.plain != code)
            continue;
        if (mods & modifier_ctrl)
            return row.ctrl;
        if (mods & modifier_alt)
            return row.alt;
        return row.shift;
    }
    return code;
}

// The key of a plain byte: Backspace is 8 whichever of BS and DEL the terminal sends.
uint16_t key_of_byte(unsigned char c)
{
    if (c == 0)
        return key_ctrl_2;
    if (c == 0x7F || c == 0x08)
        return key_backspace;
    return c;
}

// The key of a character number with modifiers, from CSI k;m u and CSI 27;m;k~; 0 for
// a number that is no key of ours (kitty's own keys: Caps Lock, media keys, ...).
uint16_t key_of_character(long ch, unsigned mods)
{
    switch (ch) {
    case key_return: case key_tab: case key_esc:
        return key_modified(static_cast<uint16_t>(ch), mods);
    case 8: case 127:
        return key_modified(key_backspace, mods);
    default:
        break;
    }
    for (const kitty_key& k : kitty_keypad) {
        if (k.number == ch)
            return key_modified(k.code, mods);
    }
    if (ch <= 0 || (ch >= 0xE000 && ch <= 0xF8FF))
        return 0;
    if (ch >= 0x80) {
        int byte = unicode_to_cp437(static_cast<char32_t>(ch));
        return byte > 0 ? static_cast<uint16_t>(byte) : key_refused;
    }
    if (ch < 0x20)
        return static_cast<uint16_t>(ch);
    if (mods & modifier_ctrl) {
        if (ch == '@')
            return key_ctrl_2;
        if ((ch >= 'a' && ch <= 'z') || (ch > '@' && ch <= '_'))
            return static_cast<uint16_t>(ch & 0x1F);
        if (ch == '2' || ch == ' ')
            return key_ctrl_2;
        if (ch == '6')
            return 30;
        if (ch == '-')
            return 31;
    }
    if (mods & modifier_alt) {
        if (uint16_t alt = key_alt_letter(ch))
            return alt;
        if (ch >= '0' && ch <= '9')
            return key_digit_function(ch);
    }
    if ((mods & modifier_shift) && ch >= 'a' && ch <= 'z')
        return static_cast<uint16_t>(ch - 'a' + 'A');
    return static_cast<uint16_t>(ch);
}

struct table_match {
    std::size_t length = 0;       // of the longest row that the bytes begin with
    uint16_t code = 0;
    bool longer_possible = false; // a row begins with all the bytes and goes on
};

// The rows of the table that the bytes p begin with, or could begin with after more.
table_match key_table_match(const std::vector<key_seed>& table, std::string_view p)
{
    table_match m;
    for (const key_seed& row : table) {
        std::string_view b = row.bytes;
        if (b.size() <= p.size()) {
            if (b.size() > m.length && p.substr(0, b.size()) == b) {
                m.length = b.size();
                m.code = row.code;
            }
        } else if (!m.longer_possible && b.substr(0, p.size()) == p) {
            m.longer_possible = true;
        }
    }
    return m;
}

// The code of the row with exactly these bytes, or 0.
uint16_t key_table_exact(const std::vector<key_seed>& table, std::string_view bytes)
{
    for (const key_seed& row : table) {
        if (row.bytes == bytes)
            return row.code;
    }
    return 0;
}

enum class sequence_state { none, partial, complete, broken };

struct sequence_scan {
    sequence_state state;
    std::size_t length;  // complete: the whole sequence; partial, broken: the bytes so far
};

// How far the CSI or SS3 sequence at the start of p (an Esc) goes, by the ECMA-48
// grammar: parameter bytes, intermediate bytes, one final byte.
sequence_scan key_sequence_scan(std::string_view p)
{
    if (p.size() < 2)
        return {sequence_state::partial, p.size()};
    if (p[1] != '[' && p[1] != 'O')
        return {sequence_state::none, 1};
    std::size_t i = 2;
    // The Linux console's F1..F5 (CSI [A..[E): a second '[' and one letter.
    if (p[1] == '[' && p.size() > 2 && p[2] == '[') {
        if (p.size() == 3)
            return {sequence_state::partial, 3};
        auto c = static_cast<unsigned char>(p[3]);
        if (c >= 0x40 && c <= 0x7E)
            return {sequence_state::complete, 4};
        return {sequence_state::broken, 3};
    }
    bool intermediate = false;
    for (; i < p.size(); ++i) {
        auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x30 && c <= 0x3F && !intermediate)
            continue;
        if (c >= 0x20 && c <= 0x2F) {
            intermediate = true;
            continue;
        }
        if (c >= 0x40 && c <= 0x7E)
            return {sequence_state::complete, i + 1};
        return {sequence_state::broken, i};
    }
    return {sequence_state::partial, p.size()};
}

struct sequence_params {
    long value[4] = {};
    int count = 0;
};

// The numbers between the introducer and the final byte; false for a private marker,
// an intermediate byte or more numbers than any key sends. Sub-parameters (kitty's
// "13;5:1") are skipped.
bool key_sequence_params(std::string_view body, sequence_params& params)
{
    if (body.empty())
        return true;
    params.count = 1;
    bool sub = false;
    for (char c : body) {
        if (c == ';') {
            if (params.count == 4)
                return false;
            ++params.count;
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9') {
            long& v = params.value[params.count - 1];
            if (!sub && v < 1000000)
                v = v * 10 + (c - '0');
        } else {
            return false;
        }
    }
    return true;
}

// The key of a complete CSI or SS3 sequence that is not a row of the table: xterm
// modifiers, CSI 27;m;k~ and CSI k;m u. 0 when it is no key (swallowed).
uint16_t key_of_sequence(const key_decoder& d, std::string_view seq)
{
    char intro = seq[1];
    char last = seq.back();
    sequence_params p;
    if (!key_sequence_params(seq.substr(2, seq.size() - 3), p))
        return 0;
    if (intro == '[' && last == 'u')
        return p.count >= 1 ? key_of_character(p.value[0], key_modifier_bits(p.count > 1 ? p.value[1] : 1)) : 0;
    if (intro == '[' && last == '~') {
        if (p.count >= 3 && p.value[0] == 27)
            return key_of_character(p.value[2], key_xterm_modifier_bits(p.value[1]));
        if (p.count != 2)
            return 0;
        std::string base = "\x1b[" + std::to_string(p.value[0]) + "~";
        uint16_t code = key_table_exact(d.table, base);
        return key_has_variants(code) ? key_modified(code, key_xterm_modifier_bits(p.value[1])) : 0;
    }
    long modifier;
    if (p.count == 2 && p.value[0] <= 1)
        modifier = p.value[1];  // CSI 1;5A
    else if (intro == 'O' && p.count == 1)
        modifier = p.value[0];  // SS3 5A of older xterms
    else
        return 0;
    // xterm sends F1..F4 as SS3 P..S but with modifiers as CSI 1;m P..S.
    uint16_t code = key_table_exact(d.table, std::string{esc, '[', last});
    if (!code)
        code = key_table_exact(d.table, std::string{esc, 'O', last});
    return key_has_variants(code) ? key_modified(code, key_xterm_modifier_bits(modifier)) : 0;
}

enum class escape_kind { wait, key, mouse, dropped, none };

struct escape_result {
    escape_kind kind;
    std::size_t length = 0;
    uint16_t code = 0;
    mouse_event mouse = {};
};

// The event of a report's button byte (less 32 in X10): the low bits the button (3 a
// release in X10), 32 a motion, 64 the wheel; 4, 8, 16 the modifiers, not kept.
mouse_event key_mouse_event(long b, long col, long row, bool released)
{
    mouse_event e;
    e.row = static_cast<int>(row - 1);
    e.col = static_cast<int>(col - 1);
    long low = b & 3;
    if (b & 64) {
        e.action = mouse_action::wheel;
        e.button = low == 0 ? mouse_button::wheel_up : low == 1 ? mouse_button::wheel_down
                                                                : mouse_button::none;
        return e;
    }
    e.button = low == 0 ? mouse_button::left : low == 1 ? mouse_button::middle
             : low == 2 ? mouse_button::right : mouse_button::none;
    e.action = released || low == 3 ? mouse_action::release
             : (b & 32) ? mouse_action::drag : mouse_action::press;
    return e;
}

// An SGR report "CSI < b;x;y M" (m for a release), complete; false when it is none.
bool key_sgr_mouse(std::string_view seq, mouse_event& e)
{
    if (seq.size() < 4 || seq[1] != '[' || seq[2] != '<' || (seq.back() != 'M' && seq.back() != 'm'))
        return false;
    sequence_params p;
    if (!key_sequence_params(seq.substr(3, seq.size() - 4), p) || p.count != 3 || p.value[1] < 1 ||
        p.value[2] < 1)
        return false;
    e = key_mouse_event(p.value[0], p.value[1], p.value[2], seq.back() == 'm');
    return true;
}

// Where an X10 report "CSI M" starts p: the three bytes after it are the button, column
// and row, each plus 32. A terminal whose own key is CSI M keeps it.
bool key_x10_mouse_start(const key_decoder& d, std::string_view p)
{
    return p.size() >= 3 && p.substr(0, 3) == "\x1b[M" && !key_table_exact(d.table, "\x1b[M");
}

// The key (or swallowed sequence) at the Esc that starts p; none when Esc is a key of
// its own and the byte after it starts nothing.
escape_result key_escape_sequence(const key_decoder& d, std::string_view p, bool expired)
{
    if (key_x10_mouse_start(d, p)) {
        if (p.size() < 6)
            return expired ? escape_result{escape_kind::dropped, p.size()} : escape_result{escape_kind::wait};
        auto b = static_cast<unsigned char>(p[3]);
        auto x = static_cast<unsigned char>(p[4]);
        auto y = static_cast<unsigned char>(p[5]);
        if (b < 32 || x <= 32 || y <= 32)
            return {escape_kind::dropped, 6};
        return {escape_kind::mouse, 6, 0, key_mouse_event(b - 32, x - 32, y - 32, false)};
    }
    table_match m = key_table_match(d.table, p);
    sequence_scan s = key_sequence_scan(p);
    bool more_may_come = s.state == sequence_state::partial && p.size() > m.length;
    if (!expired && (m.longer_possible || more_may_come))
        return {escape_kind::wait};
    if (s.state == sequence_state::complete && s.length > m.length) {
        mouse_event e;
        if (key_sgr_mouse(p.substr(0, s.length), e))
            return {escape_kind::mouse, s.length, 0, e};
        uint16_t code = key_of_sequence(d, p.substr(0, s.length));
        return {code ? escape_kind::key : escape_kind::dropped, s.length, code};
    }
    if (m.length > 0)
        return {escape_kind::key, m.length, m.code};
    // A sequence cut short (expired "CSI 1;", or a control byte inside it) is dropped:
    // its parameters would reach the program as stray digits and letters.
    if ((s.state == sequence_state::partial || s.state == sequence_state::broken) && s.length > 2)
        return {escape_kind::dropped, s.length};
    return {escape_kind::none};
}

void key_put_mouse(key_decoder& d, const mouse_event& e, std::vector<uint16_t>& out)
{
    out.push_back(key_mouse);
    d.mice.push_back(e);
}

// One step at an Esc: the bytes used, 0 to wait for more.
std::size_t key_decode_escape(key_decoder& d, std::string_view p, bool expired,
                              std::vector<uint16_t>& out)
{
    // "Alt sends Esc": Esc before a key's sequence is that key with Alt, never Esc and
    // then the key.
    if (p.size() >= 2 && p[1] == esc) {
        std::string_view rest = p.substr(1);
        if (rest.size() < 2 && !expired)
            return 0;
        if (rest.size() >= 2 && (rest[1] == '[' || rest[1] == 'O')) {
            escape_result r = key_escape_sequence(d, rest, expired);
            if (r.kind == escape_kind::wait)
                return 0;
            if (r.kind == escape_kind::key)
                out.push_back(key_modified(r.code, modifier_alt));
            if (r.kind == escape_kind::mouse)
                key_put_mouse(d, r.mouse, out);
            if (r.kind != escape_kind::none)
                return 1 + r.length;
        }
        out.push_back(27);
        return 1;
    }
    escape_result r = key_escape_sequence(d, p, expired);
    switch (r.kind) {
    case escape_kind::wait:
        return 0;
    case escape_kind::key:
        out.push_back(r.code);
        return r.length;
    case escape_kind::mouse:
        key_put_mouse(d, r.mouse, out);
        return r.length;
    case escape_kind::dropped:
        return r.length;
    case escape_kind::none:
        break;
    }
    // A lone Esc, or Esc then a byte that starts nothing ("Esc [" expired): Esc is a key,
    // the byte after it is decoded on its own.
    out.push_back(27);
    return 1;
}

// One step at an 8-bit CSI or SS3: read as its 7-bit form; whatever it is not, it is
// dropped whole, the introducer alone included.
std::size_t key_decode_8bit(key_decoder& d, std::string_view p, bool expired,
                            std::vector<uint16_t>& out)
{
    std::string seven{esc, static_cast<unsigned char>(p[0]) == 0x9B ? '[' : 'O'};
    seven.append(p.substr(1));
    escape_result r = key_escape_sequence(d, seven, expired);
    switch (r.kind) {
    case escape_kind::wait:
        return 0;
    case escape_kind::key:
        out.push_back(r.code);
        return r.length - 1;
    case escape_kind::mouse:
        key_put_mouse(d, r.mouse, out);
        return r.length - 1;
    case escape_kind::dropped:
        return r.length - 1;
    case escape_kind::none:
        break;
    }
    return 1;
}

struct utf8_scan {
    std::size_t length;  // of the character, or of the bytes so far when partial or invalid
    bool partial;
    bool valid;
    char32_t cp;
};

// The UTF-8 character at the start of p (a byte 0x80 or above): no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
utf8_scan key_utf8_scan(std::string_view p)
{
    auto c = static_cast<unsigned char>(p[0]);
    std::size_t need;
    char32_t cp;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 2;
        cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 3;
        cp = c & 0x0Fu;
        lo = c == 0xE0 ? 0xA0 : lo;
        hi = c == 0xED ? 0x9F : hi;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 4;
        cp = c & 0x07u;
        lo = c == 0xF0 ? 0x90 : lo;
        hi = c == 0xF4 ? 0x8F : hi;
    } else {
        return {1, false, false, 0};
    }
    for (std::size_t i = 1; i < need; ++i) {
        if (i >= p.size())
            return {i, true, true, 0};
        auto b = static_cast<unsigned char>(p[i]);
        if (b < lo || b > hi)
            return {i, false, false, 0};
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return {need, false, true, cp};
}

// One step at the start of p: the bytes used (at least 1), or 0 to wait for more.
// Expired: the bytes have waited long enough, so nothing waits any longer.
std::size_t key_decode_step(key_decoder& d, std::string_view p, bool expired,
                            std::vector<uint16_t>& out)
{
    auto c = static_cast<unsigned char>(p[0]);
    if (c == esc)
        return key_decode_escape(d, p, expired, out);
    if (c < 0x80) {
        out.push_back(key_of_byte(c));
        return 1;
    }
    if (c == 0x9B || c == 0x8F)
        return key_decode_8bit(d, p, expired, out);
    utf8_scan u = key_utf8_scan(p);
    if (u.partial && !expired)
        return 0;
    if (u.valid && !u.partial) {
        int byte = unicode_to_cp437(u.cp);
        out.push_back(byte > 0 ? static_cast<uint16_t>(byte) : key_refused);
        return u.length;
    }
    // Broken UTF-8 rings the bell once, however many stray continuation bytes follow.
    std::size_t n = u.length;
    while (n < p.size() && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80)
        ++n;
    out.push_back(key_refused);
    return n;
}

// Decodes the pending bytes as far as they go; the number of bytes used.
std::size_t key_decode_pending(key_decoder& d, bool expired, std::vector<uint16_t>& out)
{
    std::string_view p = d.pending;
    std::size_t used = 0;
    while (used < p.size()) {
        std::size_t n = key_decode_step(d, p.substr(used), expired, out);
        if (n == 0)
            break;
        used += n;
    }
    d.pending.erase(0, used);
    // A CSI or SS3 without end (a stuck or hostile sender) keeps its place but not its
    // bytes: as a private sequence it is swallowed when its final byte comes, and its
    // digits never reach the program.
    auto lead = d.pending.empty() ? 0 : static_cast<unsigned char>(d.pending[0]);
    if (d.pending.size() > sequence_max && (lead == esc || lead == 0x9B || lead == 0x8F)) {
        std::size_t body = lead != esc ? 1 : d.pending[1] == esc ? 3 : 2;
        bool intermediate = d.pending.find_first_of(" !\"#$%&'()*+,-./", body) != std::string::npos;
        d.pending.replace(body, std::string::npos, intermediate ? "< " : "<");
    }
    return used;
}

}  // namespace

// Seeds first, so that a terminal's own sequence wins over a built-in row with the same
// bytes. Seeds that do not begin with Esc are left out: those bytes are keys of their own
// (a terminfo kdch1 of DEL stays Backspace, as DOS programs expect).
void key_decoder_init(key_decoder& d, const std::vector<key_seed>& seeds, int esc_delay)
{
    d.table.clear();
    d.pending.clear();
    d.mice.clear();
    d.pending_since = 0;
    d.esc_delay = esc_delay > 0 ? esc_delay : 0;
    for (const key_seed& seed : seeds) {
        if (seed.bytes.size() >= 2 && seed.bytes[0] == esc && seed.code != 0)
            d.table.push_back(seed);
    }
    for (const raw_key& row : builtin_keys)
        d.table.push_back({row.bytes, row.code});
    // Esc followed at once by a letter is Alt+letter; by a digit, a function key.
    for (char ch = 'a'; ch <= 'z'; ++ch) {
        d.table.push_back({std::string{esc, ch}, key_alt_letter(ch)});
        auto upper = static_cast<char>(ch - 'a' + 'A');
        d.table.push_back({std::string{esc, upper}, key_alt_letter(upper)});
    }
    for (char ch = '0'; ch <= '9'; ++ch)
        d.table.push_back({std::string{esc, ch}, key_digit_function(ch)});
}

// Bytes that come after the delay are not the rest of what was pending: that settles
// first, as if the tick had come in time. Within the delay the wait starts again with
// each byte, so a sequence on a slow link is not cut.
void key_decoder_feed(key_decoder& d, const char* bytes, std::size_t n, long now,
                      std::vector<uint16_t>& out)
{
    if (!d.pending.empty() && now - d.pending_since >= d.esc_delay)
        key_decoder_tick(d, now, out);
    d.pending.append(bytes, n);
    key_decode_pending(d, false, out);
    if (n > 0)
        d.pending_since = now;
}

// Settles everything pending once its delay is over: a lone Esc is 27, a sequence cut
// short is dropped, a partial UTF-8 character is refused.
void key_decoder_tick(key_decoder& d, long now, std::vector<uint16_t>& out)
{
    if (d.pending.empty() || now - d.pending_since < d.esc_delay)
        return;
    key_decode_pending(d, true, out);
}

// How long the caller may wait for bytes before the pending ones must be settled.
long key_decoder_timeout(const key_decoder& d, long now)
{
    if (d.pending.empty())
        return -1;
    long left = d.pending_since + d.esc_delay - now;
    return left > 0 ? left : 0;
}

}  // namespace platform
