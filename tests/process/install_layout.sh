#!/bin/bash
# The install rules: staged with DESTDIR under a chosen prefix, exactly the expected files land, the binary runs
# from there and the man page renders; the Debian package names the sound libraries among its dependencies.
#   install_layout.sh <build directory>
set -uo pipefail

build=$(realpath "$1")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

if ! DESTDIR="$stage" cmake --install "$build" --prefix /opt/tw >"$stage.log" 2>&1; then
    cat "$stage.log"
    rm -f "$stage.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi
rm -f "$stage.log"

expected='/opt/tw/bin/tarnwick
/opt/tw/share/doc/tarnwick/README.md
/opt/tw/share/doc/tarnwick/guide.md
/opt/tw/share/doc/tarnwick/tour.trw
/opt/tw/share/man/man1/tarnwick.1
/opt/tw/share/tarnwick/vscode/language-configuration.json
/opt/tw/share/tarnwick/vscode/package.json
/opt/tw/share/tarnwick/vscode/syntaxes/tarnwick.tmLanguage.json
/opt/tw/share/vim/vimfiles/ftdetect/tarnwick.vim
/opt/tw/share/vim/vimfiles/syntax/tarnwick.vim'
actual=$(cd "$stage" && find . -type f | sed 's/^\.//' | sort)

failures=0
if [[ $actual != "$expected" ]]; then
    echo "FAIL: installed files differ"
    diff <(echo "$expected") <(echo "$actual")
    failures=$((failures + 1))
fi
version=$("$stage/opt/tw/bin/tarnwick" --version)
[[ $version == "Tarnwick v0.8.4" ]] || { echo "FAIL: installed binary says '$version'"; failures=$((failures + 1)); }
if command -v man >/dev/null 2>&1; then
    page=$(MANWIDTH=80 man -l "$stage/opt/tw/share/man/man1/tarnwick.1" 2>&1)
    for section in SYNOPSIS OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
        [[ $page == *"$section"* ]] || { echo "FAIL: man page has no $section section"; failures=$((failures + 1)); }
    done
fi
# The Debian package depends on the sound libraries, which the binary loads by name at run time.
if command -v cpack >/dev/null 2>&1 && command -v dpkg-deb >/dev/null 2>&1; then
    if (cd "$build" && cpack -G DEB -B "$stage/package" >/dev/null 2>&1); then
        depends=$(dpkg-deb -f "$stage"/package/tarnwick_*.deb Depends)
        [[ $depends == *libsdl2-2.0-0* && $depends == *libsdl2-mixer-2.0-0* ]] ||
            { echo "FAIL: the package depends on '$depends', not on the sound libraries"; failures=$((failures + 1)); }
    else
        echo "FAIL: cpack could not build the package"
        failures=$((failures + 1))
    fi
fi

if ((failures > 0)); then exit 1; fi
echo "install layout: all checks passed"
