// Terminal bytes and their arrival times to DOS key codes, one row per case.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_keys.h"

namespace {

using namespace platform;

// Bytes that the terminal sent together, and when (ms).
struct chunk {
    std::string bytes;
    // Time is passed in as an argument, so no case sleeps and a gap of 49 or 50 ms is exact on a
    // machine of any speed.
    long at;
};

// One row: the chunks go in order into a fresh decoder, then the tick if there is one, and the
// keys gathered over all of it must match exactly. An empty key list therefore claims that nothing
// at all came out.
struct decode_case {
    const char* name;
    // The split and the times count as much as the bytes. With a delay of 50, Esc at 0 and f at 30
    // are the Alt code 0x121, while Esc at 0 and f at 60 are two keys, Esc and f.
    std::vector<chunk> chunks;
    // Without a tick or further bytes a lone Esc stays pending and its row expects no keys. A tick
    // at 49 changes nothing, one at 50 delivers the Esc.
    std::optional<long> tick_at;  // a key_decoder_tick after the last chunk
    // Extended keys lie above 0xFF, such as 0x198 for Alt-Up, so they need more than a byte.
    std::vector<uint16_t> keys;
    // Left out by the rows that rely on the built-in sequences alone. A seed goes before a
    // built-in with the same bytes, the first of two equal seeds wins, and a seed that does not
    // start with Esc is ignored: 0x7F stays Backspace, 8, although it is seeded as DEL.
    std::vector<key_seed> seeds = {};
};

// Says in a row that no tick follows. A plain 0 would not do, as that is a valid time for a tick.
constexpr std::optional<long> no_tick = std::nullopt;

using namespace platform::dos_keys;
// Short names keep a row on a line or two. They follow dos_keys, while codes written as numbers in
// the rows, such as 0x154 for Shift-F1, are pinned here.
constexpr uint16_t F1 = key_f1, F2 = key_f2, F3 = key_f3, F4 = key_f4, F5 = key_f5, F6 = key_f6;
constexpr uint16_t F7 = key_f7, F8 = key_f8, F9 = key_f9, F10 = key_f10, F11 = key_f11, F12 = key_f12;
// HOME has several spellings that must meet in one code: CSI H, SS3 H, CSI 1~ and CSI 7~. CENTRE
// comes as CSI E from xterm and as CSI G from the Linux console.
constexpr uint16_t HOME = key_home, UP = key_up, PGUP = key_pgup, LEFT = key_left, CENTRE = key_centre;
constexpr uint16_t RIGHT = key_right, END = key_end, DOWN = key_down, PGDN = key_pgdn, INS = key_ins;
// The modifier number in a sequence is 1 plus the sum of Shift 1, Alt 2, Ctrl 4 and Meta 8, so CSI
// 1;5H is Ctrl-Home. Ctrl goes before the others: 1;6H, with Shift, is still CTRL_HOME, and 1;13C,
// with Meta, is CTRL_RIGHT.
constexpr uint16_t DEL = key_del, CTRL_HOME = key_ctrl_home, CTRL_END = key_ctrl_end, CTRL_PGUP = key_ctrl_pgup;
constexpr uint16_t CTRL_PGDN = key_ctrl_pgdn, CTRL_UP = key_ctrl_up, CTRL_DOWN = key_ctrl_down;
constexpr uint16_t CTRL_LEFT = key_ctrl_left, CTRL_RIGHT = key_ctrl_right, CTRL_INS = key_ctrl_ins;
// Four spellings lead to SHIFT_TAB: CSI Z, Esc followed by Tab, CSI 9;2u and CSI 27;2;9~. The
// second would otherwise read as two keys, as Esc followed by Return does.
constexpr uint16_t CTRL_DEL = key_ctrl_del, SHIFT_TAB = key_shift_tab;
// REFUSED stands for a character outside code page 437 and for broken UTF-8: three stray
// continuation bytes give it once, the bytes FF C0 give it twice. MOUSE only marks the place of a
// mouse report among the keys; its cell and button are kept apart, in the decoder's mice.
constexpr uint16_t ESC = key_esc, REFUSED = key_refused, MOUSE = key_mouse;

// Codes as the DOS tables write them, for failure messages.
std::string hex(const std::vector<uint16_t>& codes)
{
    std::string s;
    for (uint16_t c : codes) {
        // Just large enough: a space, 0x and four hex digits make seven characters, and the NUL is
        // the eighth. A wider code type would need more room.
        char buf[8];
        // s is empty only for the first code, so the space goes between codes and not before them.
        // The cast is there because %X takes an unsigned int, and a uint16_t passed as it is would
        // arrive as an int.
        std::snprintf(buf, sizeof buf, "%s0x%X", s.empty() ? "" : " ", unsigned{c});
        s += buf;
    }
    // The braces let an empty list show as {} in a message instead of as nothing.
    return "{" + s + "}";
}

// Note: "\x1b" "a" is written apart, as "\x1ba" would be one hex escape.
const decode_case decode_cases[] = {
    // xterm
    {"xterm F1-F4 are SS3 P-S", {{"\x1bOP\x1bOQ\x1bOR\x1bOS", 0}}, no_tick, {F1, F2, F3, F4}},
    {"xterm F5-F12", {{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~", 0}},
     no_tick, {F5, F6, F7, F8, F9, F10, F11, F12}},
    {"xterm arrows, normal mode", {{"\x1b[A\x1b[B\x1b[C\x1b[D", 0}}, no_tick, {UP, DOWN, RIGHT, LEFT}},
    {"xterm arrows, application mode", {{"\x1bOA\x1bOB\x1bOC\x1bOD", 0}}, no_tick,
     {UP, DOWN, RIGHT, LEFT}},
    {"xterm Home End, both modes", {{"\x1b[H\x1b[F\x1bOH\x1bOF", 0}}, no_tick, {HOME, END, HOME, END}},
    {"VT220 Ins Del PgUp PgDn Find Select", {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[1~\x1b[4~", 0}},
     no_tick, {INS, DEL, PGUP, PGDN, HOME, END}},
    {"xterm Ctrl-Home Ctrl-End CSI 1;5H 1;5F", {{"\x1b[1;5H\x1b[1;5F", 0}}, no_tick,
     {CTRL_HOME, CTRL_END}},
    {"xterm Ctrl arrows", {{"\x1b[1;5A\x1b[1;5B\x1b[1;5C\x1b[1;5D", 0}}, no_tick,
     {CTRL_UP, CTRL_DOWN, CTRL_RIGHT, CTRL_LEFT}},
    {"xterm Shift arrows are the arrows", {{"\x1b[1;2A\x1b[1;2D\x1b[1;2H", 0}}, no_tick,
     {UP, LEFT, HOME}},
    {"xterm Alt arrows and Alt-End", {{"\x1b[1;3A\x1b[1;3C\x1b[1;3F", 0}}, no_tick,
     {0x198, 0x19D, 0x19F}},
    {"xterm Ctrl-PgUp Ctrl-PgDn Ctrl-Ins Ctrl-Del", {{"\x1b[5;5~\x1b[6;5~\x1b[2;5~\x1b[3;5~", 0}},
     no_tick, {CTRL_PGUP, CTRL_PGDN, CTRL_INS, CTRL_DEL}},
    {"xterm Shift, Ctrl, Alt F1 CSI 1;m P", {{"\x1b[1;2P\x1b[1;5P\x1b[1;3P", 0}}, no_tick,
     {0x154, 0x15E, 0x168}},
    {"xterm Ctrl-F3 CSI 1;5R", {{"\x1b[1;5R", 0}}, no_tick, {0x160}},
    {"xterm Shift-F5 Ctrl-F10 Alt-F12 CSI n;m~", {{"\x1b[15;2~\x1b[21;5~\x1b[24;3~", 0}}, no_tick,
     {0x158, 0x167, 0x18C}},
    {"xterm Ctrl-Shift is Ctrl", {{"\x1b[1;6H", 0}}, no_tick, {CTRL_HOME}},
    {"iTerm2 Meta 9, Meta-Shift 10, Meta-Ctrl 13 keep Alt",
     {{"\x1b[1;9A\x1b[1;10B\x1b[1;13C\x1b[5;9~\x1b[1;9P", 0}}, no_tick,
     {0x198, 0x1A0, CTRL_RIGHT, 0x199, 0x168}},
    {"Meta in modifyOtherKeys is Alt", {{"\x1b[27;9;97~", 0}}, no_tick, {0x11E}},
    {"kitty Super (CSI u 9) is no Alt", {{"\x1b[97;9u", 0}}, no_tick, {'a'}},
    {"older xterm SS3 with a modifier", {{"\x1bO5A\x1bO2P", 0}}, no_tick, {CTRL_UP, 0x154}},
    {"Shift-Tab CSI Z", {{"\x1b[Z", 0}}, no_tick, {SHIFT_TAB}},
    {"keypad in application mode", {{"\x1bOM\x1bOp\x1bOy\x1bOk\x1bOE\x1b[E", 0}}, no_tick,
     {13, '0', '9', '+', CENTRE, CENTRE}},

    // Linux console
    {"Linux console F1-F5 CSI [A-[E", {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", 0}}, no_tick,
     {F1, F2, F3, F4, F5}},
    {"Linux console F6 F10", {{"\x1b[17~\x1b[21~", 0}}, no_tick, {F6, F10}},
    {"Linux console Home End arrows keypad 5", {{"\x1b[1~\x1b[4~\x1b[A\x1b[G", 0}}, no_tick,
     {HOME, END, UP, CENTRE}},
    {"Linux console Shift-F3 Shift-F10", {{"\x1b[25~\x1b[34~", 0}}, no_tick, {0x156, 0x15D}},
    {"Linux console Shift-Tab Esc Tab", {{"\x1b\t", 0}}, no_tick, {SHIFT_TAB}},

    // rxvt
    {"rxvt F1-F4 CSI 11~-14~", {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", 0}}, no_tick, {F1, F2, F3, F4}},
    {"rxvt Home End CSI 7~ 8~", {{"\x1b[7~\x1b[8~", 0}}, no_tick, {HOME, END}},
    {"rxvt Ctrl-Home Ctrl-End CSI 7^ 8^", {{"\x1b[7^\x1b[8^", 0}}, no_tick, {CTRL_HOME, CTRL_END}},
    {"rxvt Ctrl-Shift-Home CSI 7@", {{"\x1b[7@", 0}}, no_tick, {CTRL_HOME}},
    {"rxvt Shift arrows CSI a-d", {{"\x1b[a\x1b[b\x1b[c\x1b[d", 0}}, no_tick, {UP, DOWN, RIGHT, LEFT}},
    {"rxvt Ctrl arrows SS3 a-d", {{"\x1bOa\x1bOb\x1bOc\x1bOd", 0}}, no_tick,
     {CTRL_UP, CTRL_DOWN, CTRL_RIGHT, CTRL_LEFT}},
    {"rxvt Shift editing keys CSI n$", {{"\x1b[2$\x1b[3$\x1b[5$\x1b[6$\x1b[7$\x1b[8$", 0}}, no_tick,
     {INS, DEL, PGUP, PGDN, HOME, END}},
    {"rxvt Shift-Ins alone needs no wait", {{"\x1b[2$", 0}}, no_tick, {INS}},
    {"rxvt Ctrl-PgUp Ctrl-PgDn CSI 5^ 6^", {{"\x1b[5^\x1b[6^", 0}}, no_tick, {CTRL_PGUP, CTRL_PGDN}},
    {"rxvt Ctrl-F1 Ctrl-F10 Shift-F11 Ctrl-F12", {{"\x1b[11^\x1b[21^\x1b[23$\x1b[24^", 0}}, no_tick,
     {0x15E, 0x167, 0x187, 0x18A}},

    // screen and tmux
    {"screen F1-F5", {{"\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~", 0}}, no_tick, {F1, F2, F3, F4, F5}},
    {"screen Home End CSI 1~ 4~, arrows SS3", {{"\x1b[1~\x1b[4~\x1bOA\x1bOB", 0}}, no_tick,
     {HOME, END, UP, DOWN}},
    {"tmux passes xterm modified keys", {{"\x1b[1;5H\x1b[1;5C\x1b[6;5~", 0}}, no_tick,
     {CTRL_HOME, CTRL_RIGHT, CTRL_PGDN}},

    // kitty and the CSI u form
    {"kitty F1 F2 F4 CSI P Q S", {{"\x1b[P\x1b[Q\x1b[S", 0}}, no_tick, {F1, F2, F4}},
    {"CSI 13;5u Ctrl-Return is 10", {{"\x1b[13;5u", 0}}, no_tick, {10}},
    {"CSI 13u Return, 27u Esc, 9u Tab", {{"\x1b[13u\x1b[27u\x1b[9u", 0}}, no_tick, {13, ESC, 9}},
    {"CSI 9;2u Shift-Tab", {{"\x1b[9;2u", 0}}, no_tick, {SHIFT_TAB}},
    {"CSI u Ctrl+letter is the control character", {{"\x1b[97;5u\x1b[99;5u\x1b[106;5u", 0}},
     no_tick, {1, 3, 10}},
    {"CSI u Ctrl-Shift+letter is still Ctrl", {{"\x1b[97;6u", 0}}, no_tick, {1}},
    {"CSI u Alt+letter is the Alt code", {{"\x1b[120;3u\x1b[113;3u", 0}}, no_tick, {0x12D, 0x110}},
    {"CSI u Alt+digit is a function key", {{"\x1b[49;3u\x1b[48;3u", 0}}, no_tick, {F1, F10}},
    {"CSI u Shift+letter is the capital", {{"\x1b[97;2u", 0}}, no_tick, {'A'}},
    {"CSI u Backspace with or without Ctrl is 8", {{"\x1b[127u\x1b[127;5u", 0}}, no_tick, {8, 8}},
    {"CSI u Ctrl+punctuation without a DOS code is the character", {{"\x1b[44;5u", 0}}, no_tick,
     {','}},
    {"CSI u Ctrl-2 and Ctrl-[", {{"\x1b[50;5u\x1b[91;5u", 0}}, no_tick, {0x103, ESC}},
    {"CSI u event type sub-parameter", {{"\x1b[13;5:1u", 0}}, no_tick, {10}},
    {"CSI u keypad Enter and Ctrl keypad Up", {{"\x1b[57414u\x1b[57419;5u", 0}}, no_tick,
     {13, CTRL_UP}},
    {"CSI u Caps Lock is no key", {{"\x1b[57358u" "x", 0}}, no_tick, {'x'}},
    {"CSI u characters in and outside code page 437", {{"\x1b[233;5u\x1b[8364u", 0}}, no_tick,
     {0x82, REFUSED}},

    // modifyOtherKeys
    {"CSI 27;5;13~ Ctrl-Return is 10", {{"\x1b[27;5;13~", 0}}, no_tick, {10}},
    {"CSI 27;2;13~ Shift-Return is 13", {{"\x1b[27;2;13~", 0}}, no_tick, {13}},
    {"CSI 27;2;9~ Shift-Tab, 27;5;9~ Ctrl-Tab", {{"\x1b[27;2;9~\x1b[27;5;9~", 0}}, no_tick,
     {SHIFT_TAB, 0x194}},
    {"CSI 27;5;97~ Ctrl-a, 27;3;97~ Alt-a", {{"\x1b[27;5;97~\x1b[27;3;97~", 0}}, no_tick,
     {1, 0x11E}},
    {"CSI 27;5;44~ Ctrl-comma is the comma", {{"\x1b[27;5;44~", 0}}, no_tick, {','}},

    // Control characters and text
    {"Return is 13, Ctrl-J is 10", {{"\r\n", 0}}, no_tick, {13, 10}},
    {"Tab is 9, BS and DEL are Backspace", {{"\t\x08\x7f", 0}}, no_tick, {9, 8, 8}},
    {"Ctrl-C is an ordinary key", {{"\x03", 0}}, no_tick, {3}},
    {"NUL is Ctrl-2", {{std::string(1, '\0'), 0}}, no_tick, {0x103}},
    {"printable ASCII", {{"aZ 1~", 0}}, no_tick, {'a', 'Z', ' ', '1', '~'}},

    // Esc and time
    {"lone Esc, no tick: nothing yet", {{"\x1b", 0}}, no_tick, {}},
    {"lone Esc, tick before the delay: nothing yet", {{"\x1b", 0}}, 49, {}},
    {"lone Esc, tick at the delay", {{"\x1b", 0}}, 50, {ESC}},
    {"lone Esc, tick well after", {{"\x1b", 100}}, 400, {ESC}},
    {"Esc Esc waits: a sequence may follow", {{"\x1b\x1b", 0}}, no_tick, {}},
    {"Esc Esc then a letter", {{"\x1b\x1b" "x", 0}}, no_tick, {ESC, 0x12D}},
    {"Esc Esc, tick", {{"\x1b\x1b", 0}}, 50, {ESC, ESC}},
    {"Esc, then [ after the delay", {{"\x1b", 0}, {"[", 80}}, no_tick, {ESC, '['}},
    {"Esc [ then silence is Esc and [", {{"\x1b[", 0}}, 50, {ESC, '['}},
    {"Esc O then silence is Alt-O", {{"\x1bO", 0}}, 50, {0x118}},
    {"Esc O then silence, before the delay", {{"\x1bO", 0}}, 30, {}},
    {"Esc+letter at once is Alt", {{"\x1b" "x" "\x1b" "Q" "\x1b" "m", 0}}, no_tick,
     {0x12D, 0x110, 0x132}},
    {"Esc, letter in the next feed within the delay", {{"\x1b", 0}, {"f", 30}}, no_tick, {0x121}},
    {"Esc, letter after the delay", {{"\x1b", 0}, {"f", 60}}, no_tick, {ESC, 'f'}},
    {"Esc+digit 1-9 0 is F1-F10",
     {{"\x1b" "1" "\x1b" "2" "\x1b" "3" "\x1b" "4" "\x1b" "5" "\x1b" "6" "\x1b" "7" "\x1b" "8"
       "\x1b" "9" "\x1b" "0", 0}},
     no_tick, {F1, F2, F3, F4, F5, F6, F7, F8, F9, F10}},
    {"Esc Return", {{"\x1b\r", 0}}, no_tick, {ESC, 13}},
    {"Alt sends Esc: Esc then an arrow is Alt-arrow",
     {{"\x1b\x1b[A\x1b\x1b[B\x1b\x1bOC\x1b\x1b[D", 0}}, no_tick, {0x198, 0x1A0, 0x19D, 0x19B}},
    {"Alt sends Esc: page and function keys", {{"\x1b\x1b[5~\x1b\x1b[6~\x1b\x1bOP\x1b\x1b[21~", 0}},
     no_tick, {0x199, 0x1A1, 0x168, 0x171}},
    {"Alt sends Esc: no Alt form is the key itself", {{"\x1b\x1b[E\x1b\x1bOp", 0}}, no_tick,
     {CENTRE, '0'}},
    {"Alt sends Esc: unknown sequence dropped", {{"\x1b\x1b[99~" "x", 0}}, no_tick, {'x'}},
    {"Alt sends Esc: split after the second Esc", {{"\x1b\x1b", 0}, {"[B", 30}}, no_tick, {0x1A0}},
    {"Esc Esc [ then silence", {{"\x1b\x1b[", 0}}, 50, {ESC, ESC, '['}},
    {"Esc then a UTF-8 letter", {{"\x1b\xc3\xa4", 0}}, no_tick, {ESC, 0x84}},

    // Sequences in pieces
    {"CSI split in two feeds", {{"\x1b[1;", 0}, {"5H", 20}}, no_tick, {CTRL_HOME}},
    {"CSI byte by byte",
     {{"\x1b", 0}, {"[", 1}, {"1", 2}, {"5", 3}, {"~", 4}}, no_tick, {F5}},
    {"SS3 split after O", {{"\x1bO", 0}, {"P", 10}}, no_tick, {F1}},
    {"Linux console F-key split", {{"\x1b[[", 0}, {"B", 10}}, no_tick, {F2}},
    {"CSI u split", {{"\x1b[13", 0}, {";5u", 40}}, no_tick, {10}},
    {"the wait starts again with each byte", {{"\x1b[1", 0}, {";5", 30}, {"H", 55}}, no_tick,
     {CTRL_HOME}},
    {"slow link: Esc [ B 26 ms apart", {{"\x1b", 0}, {"[", 26}, {"B", 52}}, no_tick, {DOWN}},
    {"slow link: F10 13 ms apart", {{"\x1b", 0}, {"[", 13}, {"2", 26}, {"1", 39}, {"~", 52}},
     no_tick, {F10}},
    {"slow link: CSI, 30 ms, 2, 30 ms, 1~", {{"\x1b[", 0}, {"2", 30}, {"1~", 60}}, no_tick, {F10}},
    {"a gap of the full delay inside a sequence cuts it", {{"\x1b[2", 0}, {"1~", 50}}, no_tick,
     {'1', '~'}},
    {"CSI cut short and expired is dropped", {{"\x1b[1;", 0}}, 50, {}},
    {"CSI cut short, its rest too late", {{"\x1b[1;", 0}, {"5H", 70}}, no_tick, {'5', 'H'}},
    {"Linux console prefix cut short is dropped", {{"\x1b[[", 0}}, 50, {}},
    {"a key right after a sequence in one feed", {{"\x1b[Ax", 0}}, no_tick, {UP, 'x'}},
    {"Esc pending after a key in the same feed", {{"\x1b[B\x1b", 0}}, 50, {DOWN, ESC}},

    // Garbage and unknown sequences
    {"unknown CSI n~ swallowed", {{"\x1b[99~x", 0}}, no_tick, {'x'}},
    {"unknown CSI final swallowed", {{"\x1b[5z" "y", 0}}, no_tick, {'y'}},
    {"unknown modified CSI swallowed", {{"\x1b[1;5z\x1b[99;5~", 0}}, no_tick, {}},
    {"unknown SS3 swallowed", {{"\x1bOZ" "q", 0}}, no_tick, {'q'}},
    {"modified keypad letters are no keys", {{"\x1b[1;5X\x1b[1;3p\x1b[1;2y\x1b[1;5k\x1bO5X\x1bO3q", 0}},
     no_tick, {}},
    {"8-bit CSI and SS3 keys", {{"\x9b" "A" "\x9b" "5~" "\x8f" "P" "\x9b" "1;5C", 0}}, no_tick,
     {UP, PGUP, F1, CTRL_RIGHT}},
    {"unknown 8-bit sequences dropped whole", {{"\x9b" "99~" "\x8f" "Z" "\x9b" "1;5X" "z", 0}},
     no_tick, {'z'}},
    {"8-bit CSI split and expired", {{"\x9b" "1;", 0}}, 50, {}},
    {"lone 8-bit CSI expired is nothing", {{"\x9b", 0}}, 50, {}},
    {"overlong 8-bit CSI swallowed", {{"\x9b" + std::string(100, '1') + "A" "z", 0}}, no_tick, {'z'}},
    {"mouse report is no key", {{"\x1b[<0;10;5M" "a", 0}}, no_tick, {MOUSE, 'a'}},
    {"a broken SGR report is dropped", {{"\x1b[<0;10M\x1b[<1;2;3;4M\x1b[<0;0;5M" "a", 0}}, no_tick,
     {'a'}},
    {"bracketed paste markers swallowed", {{"\x1b[200~hi\x1b[201~", 0}}, no_tick, {'h', 'i'}},
    {"focus reports swallowed", {{"\x1b[I\x1b[O", 0}}, no_tick, {}},
    {"CSI with intermediates swallowed", {{"\x1b[1 q" "k", 0}}, no_tick, {'k'}},
    {"control byte inside a CSI: the CSI is dropped", {{"\x1b[1\x03", 0}}, no_tick, {3}},
    {"control byte right after Esc [", {{"\x1b[\x03", 0}}, no_tick, {ESC, '[', 3}},
    {"Esc inside a CSI starts afresh", {{"\x1b[2\x1b[A", 0}}, no_tick, {UP}},
    {"overlong CSI swallowed to its final byte",
     {{"\x1b[" + std::string(100, '1') + ";5A" "z", 0}}, no_tick, {'z'}},
    {"overlong CSI in two feeds swallowed", {{"\x1b[" + std::string(100, '1'), 0}, {";5A" "z", 10}},
     no_tick, {'z'}},
    {"overlong CSI cut short and expired is dropped", {{"\x1b[" + std::string(100, '1'), 0}}, 50,
     {}},

    // UTF-8
    {"UTF-8 letters of code page 437", {{"äéñ£ß", 0}}, no_tick, {0x84, 0x82, 0xA4, 0x9C, 0xE1}},
    {"UTF-8 box drawing", {{"─╔", 0}}, no_tick, {0xC4, 0xC9}},
    {"UTF-8 outside code page 437 refused", {{"€漢x", 0}}, no_tick, {REFUSED, REFUSED, 'x'}},
    {"UTF-8 4-byte character refused", {{"\xf0\x9f\x98\x80", 0}}, no_tick, {REFUSED}},
    {"UTF-8 split across feeds", {{"\xc3", 0}, {"\xa4", 10}}, no_tick, {0x84}},
    {"UTF-8 three bytes in three feeds", {{"\xe2", 0}, {"\x94", 5}, {"\x80", 10}}, no_tick, {0xC4}},
    {"UTF-8 partial, before the delay", {{"\xc3", 0}}, 20, {}},
    {"UTF-8 partial and expired refused", {{"\xc3", 0}}, 50, {REFUSED}},
    {"lone continuation bytes refused once", {{"\x80\x80\x80" "a", 0}}, no_tick, {REFUSED, 'a'}},
    {"bytes that start nothing refused", {{"\xff\xc0", 0}}, no_tick, {REFUSED, REFUSED}},
    {"overlong form refused once", {{"\xc0\xaf" "b", 0}}, no_tick, {REFUSED, 'b'}},
    {"surrogate refused once", {{"\xed\xa0\x80", 0}}, no_tick, {REFUSED}},
    {"truncated UTF-8 then ASCII", {{"\xc3" "A", 0}}, no_tick, {REFUSED, 'A'}},

    // Seeds from terminfo
    {"seed kf1 SS3 P", {{"\x1bOP", 0}}, no_tick, {F1}, {{"\x1bOP", F1}}},
    {"odd seed kf1 CSI [A", {{"\x1b[[A", 0}}, no_tick, {F1}, {{"\x1b[[A", F1}}},
    {"seeds override built-ins: kf4 CSI P, knp CSI G",
     {{"\x1b[P\x1b[G\x1b[M", 0}}, no_tick, {F4, PGDN, F1},
     {{"\x1b[M", F1}, {"\x1b[P", F4}, {"\x1b[G", PGDN}}},
    {"seed kHOM5 and kEND5", {{"\x1b[1;5H\x1b[1;5F", 0}}, no_tick, {CTRL_HOME, CTRL_END},
     {{"\x1b[1;5H", CTRL_HOME}, {"\x1b[1;5F", CTRL_END}}},
    {"a seed's modified form", {{"\x1b[1;5M", 0}}, no_tick, {0x15E}, {{"\x1b[M", F1}}},
    {"seeds without Esc are left out", {{"\x7f", 0}}, no_tick, {8}, {{"\x7f", DEL}}},
    {"first seed wins", {{"\x1b[11~", 0}}, no_tick, {F2}, {{"\x1b[11~", F2}, {"\x1b[11~", F3}}},
};

// Runs the rows above independently of each other. A new row needs no code here, but its times
// must be chosen with the delay of 50 ms in mind.
TEST(KeyDecoder, Table)
{
    for (const decode_case& c : decode_cases) {
        // A new decoder for each row, so that bytes left pending by one row cannot join the next.
        key_decoder d;
        // 50 ms is the limit the rows are built around: 49 ms of silence keeps a sequence open, 50
        // ms ends it.
        key_decoder_init(d, c.seeds, 50);
        std::vector<uint16_t> got;
        // A feed also settles what has waited too long before it takes the new bytes. CSI 2 at 0
        // and 1~ at 50 therefore give the text 1 and ~, while the same bytes 30 ms apart are F10.
        for (const chunk& ch : c.chunks)
            key_decoder_feed(d, ch.bytes.data(), ch.bytes.size(), ch.at, got);
        // The tick settles what the chunks left open, and the outcome depends on how far the
        // sequence got: Esc alone is the Esc key, Esc [ is Esc and a bracket, Esc O is Alt-O, and
        // a CSI that already has parameters is dropped. A UTF-8 character cut short becomes
        // REFUSED.
        if (c.tick_at)
            key_decoder_tick(d, *c.tick_at, got);
        // EXPECT lets the remaining rows run after a failure. The codes are added in hex because
        // gtest prints the two vectors in decimal.
        EXPECT_EQ(got, c.keys) << c.name << ": got " << hex(got) << ", want " << hex(c.keys);
    }
}

using platform::mouse_action;
using platform::mouse_button;

struct mouse_want {
    // Counted from 0 with the row first, while a report counts from 1 and sends the column first:
    // CSI <0;10;5M is row 4, column 9.
    int row, col;
    // An SGR release names its button, as only the final letter changes from M to m. An X10
    // release sends 3 for whichever button it was, so those rows expect none.
    mouse_button button;
    mouse_action action;
};

// One row of the mouse table. It has no tick, so the chunks alone must complete the reports.
struct mouse_case {
    const char* name;
    std::vector<chunk> chunks;
    // Holds MOUSE where a report arrived, which checks its order among ordinary keys.
    std::vector<uint16_t> keys;
    // One entry for each MOUSE in keys, in the same order. A dropped report adds to neither list.
    std::vector<mouse_want> mice;
};

// The low two bits of the button number pick the button: 0 left, 1 middle, 2 right. Shift adds 4
// and Ctrl 16, so 20 is still a left press.
constexpr mouse_button LEFT_B = mouse_button::left, MID_B = mouse_button::middle;
constexpr mouse_button RIGHT_B = mouse_button::right, NO_B = mouse_button::none;
// The wheel has numbers of its own from 64 on: 64 is up, 65 is down.
constexpr mouse_button WUP = mouse_button::wheel_up, WDN = mouse_button::wheel_down;
constexpr mouse_action PRESS = mouse_action::press, RELEASE = mouse_action::release;
// Motion with a button held adds 32 to the button number, so 32 is a drag with the left button and
// not a new button.
constexpr mouse_action DRAG = mouse_action::drag, WHEEL = mouse_action::wheel;

// X10 bytes: the value plus 32, the cells counted from 1.
std::string x10(int b, int col, int row)
{
    // The cells come in from 0, so they get 33 where the button gets 32: x10(0, 9, 4) ends in the
    // bytes 32, 42 and 37. The column goes first, as in the report itself. Column 200 becomes 233,
    // which is negative in a signed char, so the decoder has to read these bytes as unsigned.
    return std::string("\x1b[M") + static_cast<char>(b + 32) + static_cast<char>(col + 33) +
           static_cast<char>(row + 33);
}

// The three bytes after an X10 prefix are data even when they look like text: a space and two
// exclamation marks are a left press in the first cell. In the last row the column byte is a
// space, 32, which would be cell 0; the whole report is dropped and the z after it is an ordinary
// key.
const mouse_case mouse_cases[] = {
    {"SGR press and release", {{"\x1b[<0;10;5M\x1b[<0;10;5m", 0}}, {MOUSE, MOUSE},
     {{4, 9, LEFT_B, PRESS}, {4, 9, LEFT_B, RELEASE}}},
    {"SGR middle and right", {{"\x1b[<1;1;1M\x1b[<2;80;25M", 0}}, {MOUSE, MOUSE},
     {{0, 0, MID_B, PRESS}, {24, 79, RIGHT_B, PRESS}}},
    {"SGR drag (1002 motion with a button)", {{"\x1b[<32;11;5M", 0}}, {MOUSE}, {{4, 10, LEFT_B, DRAG}}},
    {"SGR wheel up and down", {{"\x1b[<64;3;4M\x1b[<65;3;4M", 0}}, {MOUSE, MOUSE},
     {{3, 2, WUP, WHEEL}, {3, 2, WDN, WHEEL}}},
    {"SGR modifiers kept out of the button", {{"\x1b[<20;2;2M", 0}}, {MOUSE}, {{1, 1, LEFT_B, PRESS}}},
    {"SGR beyond 223", {{"\x1b[<0;300;250M", 0}}, {MOUSE}, {{249, 299, LEFT_B, PRESS}}},
    {"SGR split across reads", {{"\x1b[<0;1", 0}, {"2;7", 10}, {"M", 20}}, {MOUSE},
     {{6, 11, LEFT_B, PRESS}}},
    {"SGR among keys", {{"a\x1b[A\x1b[<0;2;3Mb", 0}}, {'a', UP, MOUSE, 'b'}, {{2, 1, LEFT_B, PRESS}}},
    {"SGR after Alt's Esc", {{"\x1b\x1b[<0;2;3M", 0}}, {MOUSE}, {{2, 1, LEFT_B, PRESS}}},
    {"8-bit SGR", {{"\x9b<0;4;4M", 0}}, {MOUSE}, {{3, 3, LEFT_B, PRESS}}},
    {"X10 press and release", {{x10(0, 9, 4) + x10(3, 9, 4), 0}}, {MOUSE, MOUSE},
     {{4, 9, LEFT_B, PRESS}, {4, 9, NO_B, RELEASE}}},
    {"X10 wheel and drag", {{x10(65, 0, 0) + x10(32, 5, 5), 0}}, {MOUSE, MOUSE},
     {{0, 0, WDN, WHEEL}, {5, 5, LEFT_B, DRAG}}},
    {"X10 cells beyond 127", {{x10(0, 200, 100), 0}}, {MOUSE}, {{100, 200, LEFT_B, PRESS}}},
    {"X10 split across reads", {{"\x1b[M", 0}, {" ", 5}, {"!!", 10}}, {MOUSE}, {{0, 0, LEFT_B, PRESS}}},
    {"X10 among keys", {{"x" + x10(2, 1, 1) + "y", 0}}, {'x', MOUSE, 'y'}, {{1, 1, RIGHT_B, PRESS}}},
    {"X10 with cell 0 dropped", {{std::string("\x1b[M  !z"), 0}}, {'z'}, {}},
};

// Checks each row twice over: the key list for the place of the reports, then the events
// themselves one by one.
TEST(KeyDecoder, Mouse)
{
    for (const mouse_case& c : mouse_cases) {
        key_decoder d;
        // No seeds here, because a seed may claim the X10 prefix CSI M: the key table has a row
        // where it is seeded as F1.
        key_decoder_init(d, {}, 50);
        std::vector<uint16_t> got;
        for (const chunk& ch : c.chunks)
            key_decoder_feed(d, ch.bytes.data(), ch.bytes.size(), ch.at, got);
        EXPECT_EQ(got, c.keys) << c.name << ": got " << hex(got);
        // This one is an ASSERT because the loop below uses the expected count to index d.mice and
        // would read past its end if events were lacking. A mismatch ends the test, so later rows
        // are not run.
        ASSERT_EQ(d.mice.size(), c.mice.size()) << c.name;
        for (std::size_t i = 0; i < c.mice.size(); ++i) {
            // Events gather in the decoder over all feeds, and nothing here takes them out, so
            // index i is the i-th report of the row.
            const platform::mouse_event& e = d.mice[i];
            EXPECT_EQ(e.row, c.mice[i].row) << c.name << " #" << i;
            EXPECT_EQ(e.col, c.mice[i].col) << c.name << " #" << i;
            EXPECT_EQ(e.button, c.mice[i].button) << c.name << " #" << i;
            EXPECT_EQ(e.action, c.mice[i].action) << c.name << " #" << i;
        }
    }
}

// Sent whole, or a byte at a time with gaps just under the delay (and ticks between the
// bytes, as the console's wait would give): the same keys, never Esc, never text.
struct slow_case {
    // A C string, so a row cannot contain a NUL byte, and it needs at least one byte for the
    // substr(1) in the messages.
    const char* bytes;
    // The one expected result for every pace, whole or byte by byte.
    std::vector<uint16_t> keys;
};

// The rows stop at the points where a pause could be mistaken for an end: after the first and
// second Esc, after [ and O, inside numbers, after the 8-bit introducers 9B and 8F, and among the
// data bytes of an X10 report. Rows with no keys are unknown sequences, of which no byte may leak
// out as text.
const slow_case slow_cases[] = {
    {"\x1b[A", {UP}},
    {"\x1b[B", {DOWN}},
    {"\x1bOP", {F1}},
    {"\x1b[21~", {F10}},
    {"\x1b[1;5H", {CTRL_HOME}},
    {"\x1b[1;10A", {0x198}},
    {"\x1b\x1b[A", {0x198}},
    {"\x1b\x1b[6~", {0x1A1}},
    {"\x1b[[C", {F3}},
    {"\x1b[13;5u", {10}},
    {"\x1b[27;5;13~", {10}},
    {"\x1b[1;5X", {}},
    {"\x1b[99~", {}},
    {"\x9b" "6~", {PGDN}},
    {"\x8f" "Z", {}},
    {"\x1b", {ESC}},
    {"\x1b" "x", {0x12D}},
    {"\x1b[<0;12;3M", {MOUSE}},
    {"\x1b[M !!", {MOUSE}},
};

// Each row is decoded once in a single feed, then again at four speeds, and all five results must
// agree with the same list.
TEST(KeyDecoder, SlowLink)
{
    for (const slow_case& c : slow_cases) {
        std::string bytes = c.bytes;
        key_decoder whole;
        key_decoder_init(whole, {}, 50);
        std::vector<uint16_t> at_once;
        key_decoder_feed(whole, bytes.data(), bytes.size(), 0, at_once);
        // Needed for the lone Esc, which a feed alone leaves pending. For a finished sequence the
        // tick must add nothing.
        key_decoder_tick(whole, 50, at_once);
        // substr(1) leaves out the first byte, so the lone Esc is shown as an empty text.
        EXPECT_EQ(at_once, c.keys) << "whole " << bytes.substr(1) << ": got " << hex(at_once);

        // 49 is the longest whole gap below the delay. F10 has five bytes and so takes 4 times 49,
        // or 196 ms, far more than 50; it still decodes because the wait starts again with each
        // byte.
        for (long gap : {1L, 13L, 26L, 49L}) {
            key_decoder d;
            key_decoder_init(d, {}, 50);
            std::vector<uint16_t> got;
            long now = 0;
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                // No pause comes before the first byte, as nothing is pending yet.
                if (i > 0) {
                    now += gap;
                    // Ticks at the very moment of the next byte, before that byte is fed, so the
                    // decoder sees the whole gap as silence. If it gave up here, the rest of the
                    // sequence would come out as text.
                    key_decoder_tick(d, now, got);
                }
                key_decoder_feed(d, bytes.data() + i, 1, now, got);
            }
            // The full delay after the last byte, counted from now and not from 0. This is what
            // releases the lone Esc.
            key_decoder_tick(d, now + 50, got);
            EXPECT_EQ(got, c.keys) << bytes.substr(1) << " at " << gap << " ms: got " << hex(got);
        }
    }
}

struct timeout_case {
    const char* name;
    // Varied here, unlike in the other tests; with 0 an Esc is due as soon as it arrives.
    int esc_delay;
    std::vector<chunk> chunks;
    // The moment of the question, which may be later than the last chunk.
    long now;
    // Milliseconds until a tick has something to settle: -1 means nothing is pending, 0 means it
    // is due already.
    long timeout;
};

// The time left is the arrival of the last byte plus the delay minus now: Esc at 100 asked at 120
// gives 100 + 50 - 120 = 30. An overdue Esc gives 0 and not -20, which could be confused with the
// -1 for nothing pending. When a second Esc comes at 80, the first has expired, so the count runs
// from 80: 80 + 50 - 90 = 40.
const timeout_case timeout_cases[] = {
    {"nothing pending", 50, {}, 0, -1},
    {"a complete key leaves nothing", 50, {{"\x1b[A", 0}}, 5, -1},
    {"Esc just arrived", 50, {{"\x1b", 0}}, 0, 50},
    {"Esc 20 ms ago", 50, {{"\x1b", 100}}, 120, 30},
    {"Esc overdue", 50, {{"\x1b", 0}}, 70, 0},
    {"ESCDELAY 25", 25, {{"\x1b", 0}}, 10, 15},
    {"ESCDELAY 0", 0, {{"\x1b", 0}}, 0, 0},
    {"counted from the last byte of a split sequence", 50, {{"\x1b[", 0}, {"1;", 30}}, 30, 50},
    {"second Esc after a key", 50, {{"\x1b", 0}, {"\x1b", 40}}, 40, 50},
    {"Esc fed after the delay starts afresh", 50, {{"\x1b", 0}, {"\x1b", 80}}, 90, 40},
    {"partial UTF-8", 50, {{"\xe2\x94", 5}}, 5, 50},
};

TEST(KeyDecoder, Timeout)
{
    for (const timeout_case& c : timeout_cases) {
        key_decoder d;
        key_decoder_init(d, {}, c.esc_delay);
        // Only there because a feed needs somewhere to put its keys; the test looks at the timeout
        // alone.
        std::vector<uint16_t> got;
        for (const chunk& ch : c.chunks)
            key_decoder_feed(d, ch.bytes.data(), ch.bytes.size(), ch.at, got);
        EXPECT_EQ(key_decoder_timeout(d, c.now), c.timeout) << c.name;
    }
}

}  // namespace
