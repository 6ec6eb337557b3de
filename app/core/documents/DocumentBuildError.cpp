#include "core/documents/DocumentBuildError.h"

#include <exception>
#include <new>
#include <stdexcept>

namespace brenmoor {

int CurrentBuildErrorCode() {
    try {
        throw;
    } catch (const BuildStopped& stopped) {
        return stopped.code;
    } catch (const std::bad_alloc&) {
        return kErrorOutOfMemory;
    } catch (const std::length_error&) {
        return kErrorOutOfMemory;
    } catch (...) {
        return kErrorUnexpected;
    }
}

}  // namespace brenmoor
