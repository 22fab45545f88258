# Our own code builds with warnings as errors; third-party headers come in as system includes.
# GCC 12 reports -Wzero-as-null-pointer-constant at the end of every coroutine, in code it
# generates itself; there the clang-tidy run (scripts/run-clang-tidy.py) enforces it instead.
set(QUORVEL_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override
    $<$<NOT:$<CXX_COMPILER_ID:GNU>>:-Wzero-as-null-pointer-constant>)

# The program's code also never makes text or an address from a bare C string by accident:
# literals say their encoding (u"…"_s, QStringLiteral, QLatin1String) and a QUrl is explicit.
function(quorvel_strict_warnings target)
    target_compile_options(${target} PRIVATE ${QUORVEL_WARNING_FLAGS})
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)
endfunction()

# Test cases and benchmarks name objects, keys and routes with ASCII literals on every line,
# where no user ever reads the text: they keep the warnings and leave out the text definitions.
function(quorvel_test_warnings target)
    target_compile_options(${target} PRIVATE ${QUORVEL_WARNING_FLAGS})
endfunction()
