// Any byte stream at any timing: the decoder never crashes, never gives a code 0, and a
// tick after the delay leaves nothing pending.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::key_decoder d;
    platform::key_decoder_init(d, {{"\x1b[[A", 0x13B}}, 50);
    std::vector<uint16_t> out;
    long now = 0;
    // Each chunk: one byte of delay (ms), one byte of length, then the bytes.
    for (size_t i = 0; i + 1 < size;) {
        now += data[i];
        size_t n = data[i + 1] % 16;
        i += 2;
        if (n > size - i)
            n = size - i;
        key_decoder_tick(d, now, out);
        key_decoder_feed(d, reinterpret_cast<const char*>(data + i), n, now, out);
        i += n;
    }
    key_decoder_tick(d, now + 1000, out);
    if (!d.pending.empty() || key_decoder_timeout(d, now + 1000) != -1)
        std::abort();
    for (uint16_t code : out)
        if (code == 0)
            std::abort();
    return 0;
}
