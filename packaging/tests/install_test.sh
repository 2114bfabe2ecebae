#!/usr/bin/env bash
# Installs the build into a temporary prefix whose path has a space, moves the prefix, hides
# the build folder, and checks that the installed programs run from there on their own:
# varokin-quote prices a job, varokin-cards answers --help, varokin starts offscreen and finds
# its skin, an unwritable home is named instead of crashing, and another CMake project can
# find_package(tavicore) and link it.
#   install_test.sh <build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

staging="$work/first prefix"
cmake --install "$build" --prefix "$staging" >"$work/install.log"
# Moving the tree proves that no absolute path of the build or the first prefix is needed.
prefix="$work/moved prefix/usr"
mkdir -p "$(dirname "$prefix")"
mv "$staging" "$prefix"

for f in bin/varokin bin/varokin-quote bin/varokin-cards share/varokin/res/back.bmp \
         share/varokin/help/index.html include/tavicore/common/zdc_string.h \
         include/tavicore/common/tavicore_export.h share/man/man1/varokin-quote.1.gz \
         share/applications/org.varokin.Varokin.desktop share/icons/hicolor/scalable/apps/varokin.svg \
         share/icons/hicolor/48x48/apps/varokin.png; do
    [[ -e "$prefix/$f" ]] || fail "not installed: $f"
done
# The AppStream release and the manual pages carry the version being installed.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.varokin.Varokin.metainfo.xml" ||
    fail "the AppStream data has no release $version (packaging/org.varokin.Varokin.metainfo.xml)"
zgrep -q "varokin $version" "$prefix/share/man/man1/varokin.1.gz" || fail "man page of another version"

lib=$(find "$prefix" -name 'libtavicore.so.*.*' -type f | head -n 1)
[[ -n "$lib" ]] || fail "libtavicore.so.N.N.N not installed"
soname=$(objdump -p "$lib" | awk '$1 == "SONAME" { print $2 }')
[[ "$soname" =~ ^libtavicore\.so\.[0-9]+$ ]] || fail "libtavicore has SONAME '$soname'"
[[ -L "$(dirname "$lib")/$soname" ]] || fail "no $soname link beside $lib"

# Run everything with the build folder hidden behind an empty mount where the system allows a
# private mount namespace (root, as in CI); elsewhere the moved prefix and a clean environment
# still keep the build folder out of the way.
hide_build=()
if unshare -m true 2>/dev/null; then
    hide_build=(unshare -m bash -c 'mount -t tmpfs none "$0" && exec "$@"' "$build")
else
    echo "note: no private mount namespace here; the build folder stays visible" >&2
fi
home="$work/home"
mkdir -p "$home"
run() {
    (cd / && env -i PATH=/usr/bin:/bin HOME="$home" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
        XDG_RUNTIME_DIR="$work/runtime" "$@")
}
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"

# Every library resolves, none from the build folder.
for exe in varokin varokin-quote varokin-cards; do
    deps=$(run "${hide_build[@]}" ldd "$prefix/bin/$exe")
    ! grep -q "not found" <<<"$deps" || fail "$exe: $deps"
    ! grep -qF "$build" <<<"$deps" || fail "$exe loads from the build folder: $deps"
done

cp "$source/examples/paperback.json" "$work/job.json"
out=$(run "${hide_build[@]}" "$prefix/bin/varokin-quote" "$work/job.json") ||
    fail "varokin-quote exited $?: $out"
grep -q "合计:" <<<"$out" || fail "varokin-quote printed no total: $out"

out=$(run "${hide_build[@]}" "$prefix/bin/varokin-cards" --help) || fail "varokin-cards --help exited $?"
grep -q "varokin-cards" <<<"$out" || fail "varokin-cards --help: $out"

# The window starts from the prefix, finds its skin, runs one event-loop turn and ends.
err=$(run "${hide_build[@]}" "$prefix/bin/varokin" --quit-after-start 2>&1 >/dev/null) ||
    fail "varokin --quit-after-start failed: $err"
! grep -q "界面文件缺失" <<<"$err" || fail "varokin did not find its skin: $err"
# An installed copy keeps no data in its own folders, even when they are writable (root).
leftovers=$(find "$prefix" -name userpar -o -name userinfo -o -name '*.nc')
[[ -z "$leftovers" ]] || fail "data written into the prefix: $leftovers"

# A home that takes no files: the program names the folder and still starts.
: >"$work/home-file"
err=$(cd / && env -i PATH=/usr/bin:/bin HOME="$work/home-file" LC_ALL=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
    "$prefix/bin/varokin" --quit-after-start 2>&1 >/dev/null) ||
    fail "varokin with an unwritable home failed: $err"
grep -qF "$work/home-file/.local/share/varokin" <<<"$err" ||
    fail "the unwritable data folder was not named: $err"

# One copy per user: while this user's copy runs, a second start of the same user is refused,
# and another user (nobody, when this test runs as root) still starts with their own guard.
run "$prefix/bin/varokin" >"$work/first.log" 2>&1 &
first=$!
# The lock file outlives every earlier start; what counts is that the first copy holds it.
# Ask the kernel's lock table instead of trying the lock: a probe that takes the lock, even
# for a moment, can make the starting copy believe another one runs, and it then ends.
held() {
    local lock inode
    for lock in $(find "$work/runtime" -name '*.lock' 2>/dev/null); do
        inode=$(stat -c %i "$lock") || continue
        awk -v inode="$inode" '$2 == "FLOCK" { n = split($6, id, ":"); if (id[n] == inode) found = 1 }
            END { exit !found }' /proc/locks && return 0
    done
    return 1
}
for _ in $(seq 150); do
    grep -q "界面文件缺失" "$work/first.log" && fail "the first copy did not start"
    kill -0 "$first" 2>/dev/null || fail "the first copy ended early: $(cat "$work/first.log")"
    held && break
    sleep 0.2
done
held || fail "the first copy did not take its lock within 30 s: $(cat "$work/first.log")"
err=$(run "$prefix/bin/varokin" --quit-after-start 2>&1 >/dev/null) &&
    fail "a second copy of the same user started"
grep -q "Varokin程序已经运行!" <<<"$err" || fail "no refusal message: $err"
if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1; then
    chmod 755 "$work"
    err=$(cd / && env -i PATH=/usr/bin:/bin HOME=/nonexistent LC_ALL=C.UTF-8         QT_QPA_PLATFORM=offscreen setpriv --reuid=nobody --regid=nogroup --clear-groups         "$prefix/bin/varokin" --quit-after-start 2>&1 >/dev/null) ||
        fail "another user could not start beside this user's copy: $err"
    # nobody's home does not exist and cannot be made: the folder is named, the start goes on.
    grep -qF "/nonexistent/.local/share/varokin" <<<"$err" ||
        fail "the other user's data root was not named: $err"
fi
kill "$first"
wait "$first" 2>/dev/null || true

# Another program finds the library by its package config and links it.
consumer="$work/consumer"
mkdir -p "$consumer"
cat >"$consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(TavicoreUser CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(tavicore 0 REQUIRED)
add_executable(user user.cpp)
target_link_libraries(user PRIVATE tavicore::tavicore)
CMAKE
cat >"$consumer/user.cpp" <<'CPP'
#include "common/zdc_string.h"
#include <cstdio>
int main() {
    ZdcString text("tavicore");
    std::printf("%d\n", text.Length());
    return text.Length() == 8 ? 0 : 1;
}
CPP
cmake -S "$consumer" -B "$consumer/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    >"$work/consumer.log" 2>&1 || { cat "$work/consumer.log"; fail "find_package(tavicore)"; }
cmake --build "$consumer/build" >>"$work/consumer.log" 2>&1 ||
    { cat "$work/consumer.log"; fail "building against the installed tavicore"; }
out=$(run "${hide_build[@]}" "$consumer/build/user") ||
    fail "the consumer program failed: $out"

echo "install test passed: $prefix"
