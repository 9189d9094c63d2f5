/* Where the virtual printer keeps its files. The environment is read at every call because
 * the program (and its tests) may change it between calls. */
#ifndef KORV_PATHS_H
#define KORV_PATHS_H

#include <stdbool.h>
#include <stddef.h>

#define KORV_PATH_SIZE 4096

/* $XDG_CONFIG_HOME/korvfi32, or $HOME/.config/korvfi32. False when neither is set. */
bool korv_config_folder(char *folder, size_t size);

/* $XDG_STATE_HOME/korvfi32, or $HOME/.local/state/korvfi32. False when neither is set. */
bool korv_state_folder(char *folder, size_t size);

/* folder + "/" + name; false when it does not fit. */
bool korv_join_path(char *path, size_t size, const char *folder, const char *name);

/* Creates folder and its missing parents (like mkdir -p); false unless it ends a directory. */
bool korv_make_folders(const char *folder);

#endif
