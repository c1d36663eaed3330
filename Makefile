# The two everyday commands; CMake does the work.
#   make demo   build, convert the bundled example data, show the refill file
#   make test   build and run the whole test suite (optimised and sanitizer builds)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: demo test build bench clean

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

# The benchmark: RUNS per workload (median), SCALE of the inputs (1 = full size).
RUNS ?= 5
SCALE ?= 1
bench:
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target tovak tovak-bench-generate tovak-bench-measure -j $(JOBS) >/dev/null
	@sh bench/run.sh build/release $(RUNS) $(SCALE)

clean:
	rm -rf build
