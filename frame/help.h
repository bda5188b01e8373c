// Help windows: the packed help text of the field being edited, the plain line texts of
// the resource editor, and the notices that share the same window.
#pragma once

#include "config/help_texts.h"
#include "screen/form.h"

namespace frame {

extern const char help_title_editors[];   // KXCFG1, KXCFG1.OVL, KXCFG4
extern const char help_title_resources[];  // KXCFG2

// The program's help window, opened once and hidden until used (0 before).
extern int help_window;

// Opens the help window from top_row to the bottom of the screen, bordered, exploding,
// not shown yet; remembers it as the program's help window.
int help_window_open(int top_row, const char* title = help_title_editors);

// Shows a packed help text in window, which stays shown; the current window is kept.
void help_show(const char* text, int window);

// The same for a plain line array, ended by a null pointer, in the help window.
void help_show_lines(const char* const* lines);

void help_hide();

// The before-hook of the editors: the help text of the parameter whose value buffer
// the current field edits.
void config_help_for_field(screen::form_record* form);

// The after-hook of every field with help.
void help_hide_hook(screen::form_record* form);

// After config_write: the notice of its result in the help window until a key.
void config_report_write(int result);

// An editor's save of KXCONFIG.SYS at path with the notice of its result; 0 when the new
// file is in place. A save whose only failure is the sync of the directory after the
// rename counts as written: the new file is what the file now holds. A rewrite in place
// that had nowhere to keep the old file says so, naming HOME and XDG_STATE_HOME; a lock
// file beside it that cannot be locked (a directory in its place) is named as the cause,
// and so is a link on the way that leads out of the drive or is in a loop.
int config_save_and_report(const char* path);

// The notice of a file at a DOS path that a link out of its drive or a loop keeps out of
// reach, in the help window until a key; false, and nothing shown, when no link stops the
// path.
bool help_link_notice(const char* path, config::link_notice which);

// At an editor's start, after the read of KXCONFIG.SYS at path: when a link kept the file
// from being read, the notice that says so (the editor goes on from the defaults).
void config_read_link_notice(const char* path);

// The help colours, composed from the colour variables (black-and-white mode turns them
// grey on black).
int help_normal_attr();
int help_highlight_attr();

void help_kit_reset();

}  // namespace frame
