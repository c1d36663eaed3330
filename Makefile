# The two everyday commands; CMake does the work.
#   make demo   build, convert the bundled example data, show the refill file
#   make test   build and run the whole test suite (optimised, sanitizer and
#               plain-twin builds)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: demo test build install uninstall package bench fuzz lint clean

build:
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target tovak -j $(JOBS) >/dev/null

demo: build
	@sh scripts/demo.sh build/release/tovak

test:
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	cmake --preset plain
	cmake --build --preset plain -j $(JOBS)
	ctest --preset plain -j $(JOBS)

# Installing the binary, the manual page and the examples under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install build/release --prefix $(PREFIX)

# Removing what make install put in place, as the install's manifest lists
# it (the folders of tovak's own documentation with it).
uninstall:
	cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/uninstall.cmake

# A Debian package (build/release/tovak_<version>_<arch>.deb).
package: build
	cd build/release && cpack -G DEB

# The benchmark: RUNS per workload (median), SCALE of the inputs (1 = full size).
RUNS ?= 5
SCALE ?= 1
bench:
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target tovak tovak-bench-generate tovak-bench-measure tovak-bench-inprocess -j $(JOBS) >/dev/null
	@sh bench/run.sh build/release $(RUNS) $(SCALE)

# Fuzzing with libFuzzer (clang): SECONDS per target.
SECONDS ?= 60
fuzz:
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	sh fuzz/run.sh build/fuzz $(SECONDS)

# Static analysis: clang-tidy (checks in .clang-tidy) and cppcheck; any
# finding fails.
lint:
	cmake --preset asan >/dev/null
	cmake --preset fuzz >/dev/null
	run-clang-tidy -p build/asan -quiet src/ >build/clang-tidy-src.log 2>&1 || (cat build/clang-tidy-src.log; exit 1)
	run-clang-tidy -p build/fuzz -quiet fuzz/ >build/clang-tidy-fuzz.log 2>&1 || (cat build/clang-tidy-fuzz.log; exit 1)
	cppcheck --enable=warning,style,performance,portability --std=c++20 --inline-suppr \
	  --error-exitcode=1 --quiet -I src --suppress=missingIncludeSystem src fuzz bench

clean:
	rm -rf build
