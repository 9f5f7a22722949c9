/*
 * Resolves an error code to its fixed text once, at construction, so the thrown object carries its
 * own copy.
 */
#include "net/ThreadException.h"

namespace {

// Indexed by the ErrorCodes value, so the order must match the enum: errThreadCreate (5) picks the
// sixth entry.
const char* const kTexts[] = {
    "Unknown Mutual Exclusion Error\n",
    "Error Checking MutEx - Calling Thread has already locked this MutEx\n",
    "Error Checking MutEx - Calling Thread does not own this MutEx to Unlock it\n",
    "Unknown Semaphore Error\n",
    "Operation would increase the Semaphore Count above the maximum value\n",
    "Unable to create a process to support the new thread\n",
    "An unknown error occured\n",
};

}  // namespace

ThreadException::ThreadException(ErrorCodes code) : code_(code)
{
    // Without the range test, an integer cast to ErrorCodes could index outside the table.
    if (code >= errMutexUnknown && code <= errUnknown) message_ = kTexts[code];
}
