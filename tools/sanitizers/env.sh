# Sourced by tools/sanitize.sh and tests/fuzz/run.sh: how the sanitizers behave while
# an instrumented build and its tests run.
#
# - The first error ends the process with a report (halt_on_error, and the build's
#   -fno-sanitize-recover=all makes every undefined-behaviour check fatal).
# - handle_segv/handle_abort=0: the plug-in host must die from a plug-in's fault by the
#   signal itself, because the widget tells a crash from a broken answer by how the
#   helper ended; ASan's own handler would turn the signal into exit status 1. Memory
#   errors are still caught: the instrumentation reports them, not the signal handler.
# - The suppression files list only what is provably inside the libraries named in
#   them, each entry with the reason.
san_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:handle_segv=0:handle_abort=0:handle_sigbus=0:handle_sigfpe=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$san_dir/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$san_dir/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
