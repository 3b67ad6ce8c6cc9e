# Sourced: how the sanitized programs (build/sanitize, build/fuzz) report, in ASAN_OPTIONS,
# UBSAN_OPTIONS and ASAN_SYMBOLIZER_PATH. The first report ends the program with a failure, leaks
# at exit included, with a symbolized stack.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export ASAN_OPTIONS="$ASAN_OPTIONS:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
if command -v llvm-symbolizer-14 >/dev/null; then
  ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-14)"
  export ASAN_SYMBOLIZER_PATH
fi
