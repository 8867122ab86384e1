# SPDX-License-Identifier: MIT
"""What the real-desktop, Windows and browser tests share: the virtual X desktop (desktop), Kalvex's
windows as a test meets them (program_layout), the steps through them and the table runner
(session), and the Closest Pair drawing every build must match (reference_area). A test script puts
tests/ on its path and imports from harness.*."""
