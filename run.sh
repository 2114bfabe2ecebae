#!/usr/bin/env bash
# Starts the program from the build folder. Without a display it says so and prices the sample
# job with the command-line tool instead.
set -euo pipefail
build=${1:-build}
bin="$build/bin"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display (DISPLAY / WAYLAND_DISPLAY unset): pricing examples/paperback.json with varokin-quote instead."
    if [[ -x "$bin/varokin-quote" ]]; then
        "$bin/varokin-quote" examples/paperback.json --pdf sample-quote.pdf
        echo "Quote sheet written to sample-quote.pdf"
    else
        echo "varokin-quote is not built yet."
    fi
    exit 0
fi

if [[ -x "$bin/varokin" ]]; then
    exec "$bin/varokin"
fi
echo "The program varokin is not built yet."
