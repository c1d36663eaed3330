# The two everyday commands; CMake does the work.
#   make demo   build, convert the bundled example data, show the refill file
#   make test   build and run the whole test suite (optimised, sanitizer and
#               plain-twin builds; the last has tovak-print without its PDF
#               writer)
#   make windows  tovak.exe, tovak-print.exe and a zip for Windows users
#                 (mingw-w64)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: demo test build install uninstall package bench fuzz lint clean windows test-windows test-s390x

# tovak, and tovak-print where Pango, Cairo and fontconfig were found.
build:
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target programs -j $(JOBS) >/dev/null

# demo and test first install what a fresh Debian machine lacks when run as
# root (scripts/setup.sh), or name it; the demo also prints the diary as a PDF.
demo:
	@sh scripts/setup.sh demo
	@$(MAKE) --no-print-directory build
	@sh scripts/demo.sh build/release/tovak build/release/print/tovak-print

test:
	@sh scripts/setup.sh test
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	cmake --preset plain
	cmake --build --preset plain -j $(JOBS)
	ctest --preset plain -j $(JOBS)

# Windows: build/windows/tovak.exe and print/tovak-print.exe (HTML only),
# static programs, and the zip for Windows users beside them (cross-built
# with mingw-w64).
windows:
	@JOBS=$(JOBS) sh scripts/windows-libical.sh $(CURDIR) $(CURDIR)/build/windows-libical
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target programs windows-zip -j $(JOBS) >/dev/null
	@echo "build/windows/tovak.exe, build/windows/print/tovak-print.exe and build/windows/tovak-*-windows.zip"

# The suite for Windows, run under wine: its prefix in the build folder, one
# wine server for the run, and that server and wine's services ended after it
# (they would otherwise hold ctest's output open).
# tovak-print.exe's pages are compared with those of this machine's
# tovak-print (make build's).
WINE = WINEPREFIX=$(CURDIR)/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
test-windows: windows build
	cmake --preset windows -DTOVAK_HOST_PRINT=$(CURDIR)/build/release/print/tovak-print \
	  -DTOVAK_HOST_BIN=$(CURDIR)/build/release >/dev/null
	cmake --build --preset windows -j $(JOBS) >/dev/null
	mkdir -p build/windows/wine
	$(WINE) wineserver -p </dev/null >/dev/null 2>&1
	$(WINE) wineboot -i </dev/null >/dev/null 2>&1
	# wine now and then fails to start a test program at all (no output, no
	# time taken): such a test runs once more, and fails when it fails twice.
	$(WINE) ctest --preset windows -j $(JOBS) --repeat until-pass:2; status=$$?; $(WINE) wineserver -k; exit $$status

# The suite on big-endian Linux (s390x), run under qemu-user.
test-s390x:
	cmake --preset s390x >/dev/null
	cmake --build --preset s390x -j $(JOBS)
	ctest --preset s390x -j $(JOBS)

# Installing the binaries, their manual pages and the examples under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install build/release --prefix $(PREFIX)
	@cp build/release/install_manifest.txt build/release/installed-files.txt

# Removing what the last make install put there (its own list: make
# package rewrites CMake's), and the folders of tovak's own documentation
# once they are empty.
uninstall:
	@test -f build/release/installed-files.txt || { echo "nothing installed from build/release"; exit 1; }
	cmake -DMANIFEST=build/release/installed-files.txt -P cmake/uninstall.cmake
	@rm build/release/installed-files.txt

# A Debian package (build/release/tovak_<version>_<arch>.deb).
package: build
	cd build/release && cpack -G DEB

# The benchmark: RUNS per workload (median), SCALE of the inputs (1 = full
# size, with a row of a gigabyte; GIGA=1 asks for that row at any scale),
# CPUS the sets of processors each row is timed on (any, or taskset's list:
# CPUS="any 2,3 2"), BEFORE another build's tovak timed beside this one run
# for run (by default the plain twin, build/plain/tovak; the build before a
# change: its commit built in a folder of its own); then printing a year's
# diary as a web page, as a PDF and in a browser.
RUNS ?= 5
SCALE ?= 1
CPUS ?= any 0,1 0
BEFORE ?= build/plain/tovak
GIGA ?= 0
bench:
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target programs tovak-bench-generate tovak-bench-measure tovak-bench-inprocess -j $(JOBS) >/dev/null
	@if [ "$(BEFORE)" = build/plain/tovak ]; then cmake --preset plain >/dev/null && \
	  cmake --build --preset plain --target tovak -j $(JOBS) >/dev/null; fi
	@sh bench/run.sh build/release $(RUNS) $(SCALE) "$(CPUS)" "$(BEFORE)" $(GIGA)

# Fuzzing with libFuzzer (clang): SECONDS per target.
SECONDS ?= 60
fuzz:
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	sh fuzz/run.sh build/fuzz $(SECONDS)

# Static analysis: clang-tidy (checks in .clang-tidy) and cppcheck; any
# finding fails.
lint:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
	cmake --preset asan >/dev/null
	cmake --preset fuzz >/dev/null
	run-clang-tidy -p build/asan -quiet src/ >build/clang-tidy-src.log 2>&1 || (cat build/clang-tidy-src.log; exit 1)
	run-clang-tidy -p build/fuzz -quiet fuzz/ >build/clang-tidy-fuzz.log 2>&1 || (cat build/clang-tidy-fuzz.log; exit 1)
	run-clang-tidy -p build/asan -quiet 'ics/[^/]+\.cpp$$' >build/clang-tidy-ics.log 2>&1 || (cat build/clang-tidy-ics.log; exit 1)
	run-clang-tidy -p build/asan -quiet 'print/[^/]+\.cpp$$' >build/clang-tidy-print.log 2>&1 || (cat build/clang-tidy-print.log; exit 1)
	run-clang-tidy -p build/asan -quiet 'cli/[^/]+\.cpp$$' >build/clang-tidy-cli.log 2>&1 || (cat build/clang-tidy-cli.log; exit 1)
	cppcheck --enable=warning,style,performance,portability --std=c++20 --inline-suppr \
	  --error-exitcode=1 --quiet -I src --suppress=missingIncludeSystem src fuzz bench
	cppcheck --enable=warning,style,performance,portability --std=c++20 --inline-suppr \
	  --error-exitcode=1 --quiet -I src -I ics -I . -DTOVAK_VERSION='"0"' --suppress=missingIncludeSystem -i ics/tests ics
	cppcheck --enable=warning,style,performance,portability --std=c++20 --inline-suppr \
	  --error-exitcode=1 --quiet -I src -I print -I . -DTOVAK_VERSION='"0"' --suppress=missingIncludeSystem -i print/tests print
	cppcheck --enable=warning,style,performance,portability --std=c++20 --inline-suppr \
	  --error-exitcode=1 --quiet -I src -I . --suppress=missingIncludeSystem -i cli/tests cli

clean:
	rm -rf build
