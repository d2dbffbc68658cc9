#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Runs a test under a fresh virtual X server. Exits 77 (skipped) only when no X server can be started.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed, no X server for the window test"
  exit 77
fi
marker=$(mktemp)
rm -f "$marker"
# No key repeat: a key the tests press and release on a loaded machine must arrive once, not again in the next
# window that takes the focus.
# No reset when the last client leaves: a test's program, its error box and the tools that look at them come and
# go, and a client that connects while the server resets loses its windows (seen as a window that SDL shows but
# the server does not have, so it never gets the focus).
# LUMATIK_X_SCREEN picks another screen than 1024 x 768 (a wide one, say).
# Each test starts its search for a free display at a number of its own, so that tests started together do not
# race for the same one.
xvfb-run -n $((100 + $$ % 800)) -a -s "-r -noreset -screen 0 ${LUMATIK_X_SCREEN:-1024x768x24}" sh -c 'touch "$0" && exec "$@"' "$marker" "$@"
status=$?
if [ ! -e "$marker" ]; then
  echo "SKIPPED: the virtual X server could not be started"
  exit 77
fi
rm -f "$marker"
exit $status
