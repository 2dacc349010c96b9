# The bookkeeping the test scripts share: passed and failed checks, the closing line, and a
# poll instead of fixed waits. Sourced; the script sets run_name first (it prefixes the summary).
passed=0
failed=0

pass() {
    echo "PASS: $1"
    passed=$((passed + 1))
}
fail() {
    echo "FAIL: $1"
    failed=$((failed + 1))
}
finish() {
    echo "$run_name: $passed passed, $failed failed"
    ((failed == 0))
    exit $?
}

# Repeats a command every 0.1 s until it succeeds or the deadline (seconds) passes.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.1
    done
}
