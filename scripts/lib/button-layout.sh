# SPDX-License-Identifier: MIT
# Library, sourced by the scripts that click the windows' speed buttons: their centres, in logical
# pixels of a window's client area, from the layout facts in resources/layout.env (sourced here).
source "$(dirname "${BASH_SOURCE[0]}")/../../resources/layout.env"

# the centre of the index'th menu button (from 0), as "x y"
menuButtonCentre() { echo "$(($1 * MENU_BUTTON_PITCH + BUTTON_SIDE / 2)) $((BUTTON_SIDE / 2))"; }

# the centre of the row'th button (from 0) in a demonstration window's left column, as "x y"
columnButtonCentre() { echo "$((BUTTON_SIDE / 2)) $(($1 * COLUMN_BUTTON_PITCH + BUTTON_SIDE / 2))"; }
