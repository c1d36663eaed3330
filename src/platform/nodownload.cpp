// A build without an HTTP client (libcurl was not found): every address
// gets the same answer, which the program turns into "built without".
#include "platform/download.h"

namespace tovak {

bool downloadsBuilt() { return false; }

DownloadAnswer downloadOnce(const DownloadRequest&) {
    DownloadAnswer answer;
    answer.failure = DownloadFailure::notBuilt;
    return answer;
}

}  // namespace tovak
