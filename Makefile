# Two entry points for a fresh Debian 12 machine:
#   make run   - installs what is missing, builds, starts the widget from build/dist/
#   make test  - installs what is missing, builds, runs every test
# and, for the careful:
#   make sanitize   - the unit and integration tests built with AddressSanitizer and
#                     UndefinedBehaviorSanitizer (build-asan/)
#   make fuzz       - every fuzz target of tests/fuzz for FUZZ_SECONDS each (build-fuzz/,
#                     needs clang; without it there is nothing to do)
#   make bench-peers - Nubelo side by side with conky and a bare Qt window on Xvfb:
#                     start-up, memory, idle CPU (IDLE_SECONDS, ROUNDS, LAUNCHES)
#   make install    - the program under PREFIX (default ~/.local, no root needed) with a
#                     launcher, a menu entry and an icon; make uninstall takes it away
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
PREFIX ?= $(HOME)/.local
GEN   := $(BUILD)/build.ninja
# Extra configure options, e.g. CMAKE_FLAGS=-DNUBELO_WERROR=ON (what CI builds with).
CMAKE_FLAGS ?=

.PHONY: all deps build run test bench bench-peers sanitize fuzz install uninstall clean

all: build

deps:
	@bash tools/deps.sh

$(GEN): CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(GEN)
	$(if $(CMAKE_FLAGS),cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null)
	cmake --build $(BUILD)

run: build
	@bash tools/run.sh

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

bench: build
	cd $(BUILD) && for b in bench/*_bench; do QT_QPA_PLATFORM=offscreen $$b; done

bench-peers: build
	@bash tools/bench_peers.sh $(BUILD)

sanitize: deps
	@bash tools/sanitize.sh $(ASAN_BUILD)

fuzz: deps
	@bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

install: build
	@bash tools/install.sh install "$(PREFIX)" $(BUILD)/dist

uninstall:
	@bash tools/install.sh uninstall "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
