# Build and test entry points; see README.md. Both builds configure with cmake and build in parallel.
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build run test asan bench install package clean

deps:
	@tools/ensure-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

run: build
	build/tarnwick examples/tour.trw

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

# The same tests against a build with AddressSanitizer and UndefinedBehaviorSanitizer, at -O1 as the
# sanitizers suggest (and quicker to compile than the release flags).
asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DTARNWICK_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

# Speed against the peer interpreters (installed from Debian's packages when missing); not part of the tests.
bench: build
	bench/run.sh

# Installs the binary, the man page, the docs and the editor files under PREFIX; DESTDIR stages the whole tree
# elsewhere (make install DESTDIR=/tmp/stage).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# A Debian package (build/tarnwick_<version>_<arch>.deb) with the same files under /usr.
package: build
	cd build && cpack -G DEB

clean:
	rm -rf build build-asan
