// Reads its input as the server's answer to each kind of request.

#include "fuzz/Fuzzing.h"
#include "game/data/server/Responses.h"
#include "services/server/BaseRequest.h"
#include "services/server/RequestResult.h"

using namespace tallowby;
using namespace tallowby::game;

namespace {

// The comma fold parses the same text once for each type, in the order given. Each has its own
// Accepted, so a type that refuses the text does not keep the later ones from trying it.
template <class... Responses>
void ReadAs(std::string_view text) {
    (test::Accepted([&] {
         const auto envelope = JsonMapper::Parse<server::ResponseData<Responses>>(text);
         // Reached only after a successful parse, whatever the error holds.
         server::ErrorFactory::CreateResponseError(0, envelope.error).ToString();
     }),
     ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadAs<server::EmptyResponse, InitResponse, AuthorizeResponse, AbStartResponse, SyncGetDataResponse>(
        test::AsText(data, size));
    return 0;
}
