/*
 * Asks for the configuration password and changes it. Both password_check and password_change open
 * the record files first, work on the record 0 buffers and handles in record_files, and close the
 * files at the end. A check scrambles what was typed and compares it with the stored bytes, so the
 * stored password is never turned back into text. A change goes through a form with two masked
 * fields and then password_write for each open file.
 */
#include "mainmenu/password.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "frame/field_call.h"
#include "frame/message.h"
#include "frame/text.h"
#include "mainmenu/record_files.h"
#include "records/password.h"
#include "records/record_checks.h"
#include "screen/form.h"
#include "screen/keyboard.h"
#include "screen/output.h"
#include "screen/video.h"
#include "screen/window.h"

namespace mainmenu {

namespace {

constexpr int password_width = static_cast<int>(records::password_max_length);

// Whether the scrambled form of typed is the password of KXUSES.SYS; a file that is
// not open matches nothing.
bool password_matches(const char* typed)
{
    // The handle decides, not the buffer: closing a file leaves its old record 0 in memory, and a
    // comparison with that could match.
    if (!record_file_is_open(type_uses))
        return false;
    uint8_t scrambled[records::password_field_size] = {};
    records::password_scramble(typed, scrambled);
    const uint8_t* stored = record_files[type_uses - 1].record + record_layout(type_uses).password_offset;
    // The whole field is compared, including the bytes after the password's end, so a typed
    // beginning of the password is no match by itself.
    bool same = std::memcmp(scrambled, stored, sizeof scrambled) == 0;
    records::secret_clear(scrambled, sizeof scrambled);
    return same;
}

// One try in its own window: 1 when right, 0 when wrong, -1 after Esc.
int password_try()
{
    char typed[records::password_field_size] = {};
    int w = screen::window_open(10, 1, 14, 79, "[ Network Configuration ]");
    screen::print_at(1, 2, "Enter the Configuration password : ");
    // Stays -1 unless Return ended the entry, which lets password_check tell Esc from a wrong
    // password.
    int result = -1;
    if (password_entry(1, 50, typed, password_width) == 0) {
        result = password_matches(typed) ? 1 : 0;
        if (result == 0)
            frame::message_box("Invalid Password Entered");
    }
    // Needed after Esc too, as password_entry leaves the characters typed so far in the buffer.
    records::secret_clear(typed, sizeof typed);
    screen::window_close(w);
    return result;
}

}  // namespace

int password_entry(int row, int column, char* buffer, int width)
{
    // The entry shows in the active-field colours for its time.
    int active = screen::attr_set_default(1, 0);
    // The call before was made only to learn the active-field colour, and this one puts it back.
    // The text colour is then replaced by it and kept in text for the end.
    screen::attr_set_default(1, active);
    int text = screen::attr_set_default(3, active);
    screen::cursor_set(row, column);
    for (int i = 0; i < width; ++i)
        screen::put_char(' ', -1);
    screen::cursor_set(row, column);
    int count = 0;
    int result = -1;
    // Return and Esc are the only ways out. count stays between 0 and width, so the closing NUL
    // lands at buffer[width] at the latest, which is why the buffer needs width + 1 bytes.
    while (result < 0) {
        int key = screen::key_get();
        if (key == screen::key_return) {
            buffer[count] = '\0';
            // Makes the entry independent of case: "kx12" is compared as "KX12".
            frame::text_upper(buffer);
            result = 0;
        } else if (key == screen::key_esc) {
            buffer[count] = '\0';
            result = 1;
        } else if (key == screen::key_backspace && count > 0) {
            // With three characters typed from column 50, count drops to 2 and the '*' in column
            // 52 is blanked. The cursor is set again because writing the blank may move it.
            --count;
            screen::cursor_set(row, column + count);
            screen::put_char(' ', -1);
            screen::cursor_set(row, column + count);
        } else if (key >= 32 && key <= 126 && count < width) {
            buffer[count++] = static_cast<char>(key);
            screen::put_char('*', -1);
            screen::cursor_set(row, column + count);
        }
    }
    screen::attr_set_default(3, text);
    return result;
}

int password_check()
{
    // The files stay open over all the tries and are closed on every way out of the loop. A wrong
    // try gives 0 and goes on, a right one ends the loop by its condition, and Esc breaks out.
    record_files_open();
    int result = 0;
    for (int tries = 0; tries < 3 && result != 1; ++tries) {
        result = password_try();
        if (result < 0)
            break;
    }
    record_files_close();
    return result == 1 ? 0 : 1;
}

int password_length_valid(char* text)
{
    // Turned round, because a field check reports acceptance as 0.
    return records::config_password_check(text).accepted ? 0 : 1;
}

void password_change()
{
    record_files_open();
    // Typed twice, as the entry shows only '*': a typo would go into every file unseen.
    char fresh[records::password_field_size];
    char again[records::password_field_size];
    frame::text_blank_fill(fresh, sizeof fresh);
    frame::text_blank_fill(again, sizeof again);
    int w = screen::window_open(10, 5, 14, 75, "[ Configuration Password Change ]");
    screen::print_at(1, 2, "Enter new CONFIGURATION password : ");
    screen::print_at(2, 2, "Confirm CONFIGURATION password   : ");
    // Only the first field has the length check; the second is held to it by having to equal the
    // first.
    frame::field_call(w, 1, 38, fresh, records::password_picture, frame::validator<password_length_valid>, nullptr, nullptr,
                      nullptr, screen::field_masked);
    frame::field_call(w, 2, 38, again, records::password_picture, nullptr, nullptr, nullptr, nullptr, screen::field_masked);
    int key = screen::form_run();
    if (key == screen::key_return || key == screen::key_ctrl_return) {
        // Both fields were filled with blanks to the same size, so a difference in length shows as
        // a difference in text.
        if (std::strcmp(fresh, again) != 0) {
            frame::message_box("The passwords do not match: the password was NOT changed");
        } else {
            // KXUSES.SYS, the file password_check reads, comes last: until it is written, the old
            // password still opens the menu. A type that is not open is passed over silently, and
            // a failed write does not keep the next file from its turn.
            for (int type : {type_shares, type_users, type_uses}) {
                if (!record_file_is_open(type) || password_write(record_files[type - 1].handle, fresh, type) == 0)
                    continue;
                // Said, so that nobody believes the password changed where it did not.
                char message[80];
                std::snprintf(message, sizeof message, "The password could NOT be written into %s",
                              record_layout(type).name);
                frame::message_box(message);
            }
        }
    }
    // Reached after a cancelled form and after a mismatch as well, so neither copy outlives the
    // screen.
    records::secret_clear(fresh, sizeof fresh);
    records::secret_clear(again, sizeof again);
    screen::window_close(w);
    record_files_close();
}

}  // namespace mainmenu
