# SPDX-License-Identifier: MIT
# Where the windows' speed buttons sit, in logical pixels of a window's client area. Sourced by the
# scripts that click them; tests/CMakeLists.txt reads the NAME=number lines for the tests that pin them.
BUTTON_SIDE=50
# the main menu's buttons side by side from its left edge: Closest Pair, Threads, About, Sair
MENU_BUTTON_PITCH=50
# a demonstration window's column of buttons from its top edge, each overlapping the next by a pixel
COLUMN_BUTTON_PITCH=49

# the centre of the index'th menu button (from 0), as "x y"
menuButtonCentre() { echo "$(($1 * MENU_BUTTON_PITCH + BUTTON_SIDE / 2)) $((BUTTON_SIDE / 2))"; }

# the centre of the row'th button (from 0) in a demonstration window's left column, as "x y"
columnButtonCentre() { echo "$((BUTTON_SIDE / 2)) $(($1 * COLUMN_BUTTON_PITCH + BUTTON_SIDE / 2))"; }
