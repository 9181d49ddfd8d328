#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# run_on_weston.sh SEAT_MODULE COMMAND...: runs COMMAND as a client of a headless weston of
# its own and returns COMMAND's status. SEAT_MODULE may be "" for a compositor without a seat.
set -uo pipefail
source "$(dirname "$0")/weston.sh"
seat=$1
shift
trap varnel_stop_weston EXIT
varnel_start_weston "$seat" || exit 1
"$@"
