# Two entry points for a fresh Debian 12 machine:
#   make run   - installs what is missing, builds, starts the widget from build/dist/
#   make test  - installs what is missing, builds, runs every test
BUILD ?= build
GEN   := $(BUILD)/build.ninja

.PHONY: all deps build run test bench clean

all: build

deps:
	@bash tools/deps.sh

$(GEN): CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(GEN)
	cmake --build $(BUILD)

run: build
	@bash tools/run.sh

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

bench: build
	cd $(BUILD) && for b in bench/*_bench; do QT_QPA_PLATFORM=offscreen $$b; done

clean:
	rm -rf $(BUILD)
