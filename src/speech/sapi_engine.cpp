/*
 * Lists voices and speaks queued texts through COM. Both jobs open a ComScope before touching any
 * COM object, and both walk the voice tokens with the same search: listing refuses each token to
 * reach the end, speaking stops at the chosen one. Failed calls become exceptions, and the owning
 * pointers release what was obtained on the way out.
 */
#include "speech/sapi_engine.h"

#include "platform/wide_text.h"
#include "platform/windows_error.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <windows.h>

// After windows.h, which they expect.
#include <sapi.h>
#include <sphelper.h>

namespace {

// The engine's rate runs from -10 (a third of the normal speed) to 10 (three times).
constexpr long SLOWEST_STEP = -10;
constexpr long FASTEST_STEP = 10;
constexpr double STEPS_PER_FACTOR_THREE = 10.0;
constexpr USHORT FULL_VOLUME = 100;

// Gives the system's sentence followed by the code in brackets, or the eight-digit code alone when
// there is no sentence.
std::string describe(HRESULT result)
{
    const auto code = fmt::format("0x{:08X}", static_cast<unsigned long>(result));
    const std::string message = windows_error_message(static_cast<unsigned long>(result));
    return message.empty() ? code : message + " (" + code + ")";
}

void check(HRESULT result, std::string_view step)
{
    if (FAILED(result))
        throw std::runtime_error(fmt::format("{}: {}", step, describe(result)));
}

// COM objects are counted references, so an owner gives up its reference with Release instead of
// delete.
struct Releaser
{
    void operator()(IUnknown* object) const { object->Release(); }
};
template<typename Interface>
using ComPointer = std::unique_ptr<Interface, Releaser>;

// COM on the calling thread for as long as it lives. A thread already started in the other
// apartment model (the window's may be) is used as it is.
class ComScope
{
public:
    ComScope()
    {
        // A thread that already has COM in this model also reports success, and that call too must
        // be matched by CoUninitialize. After a changed-mode refusal nothing was added, so started
        // stays false and the destructor leaves COM alone.
        const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (result == RPC_E_CHANGED_MODE)
            return;
        check(result, "Cannot start COM");
        started = true;
    }
    ~ComScope()
    {
        if (started)
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool started = false;
};

// Calls found for each installed voice token with its identifier until found returns true;
// that token is returned (nothing when none was chosen).
template<typename Choose>
ComPointer<ISpObjectToken> find_voice_token(Choose&& found)
{
    IEnumSpObjectTokens* listing = nullptr;
    check(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &listing), "Cannot list the speech voices");
    const ComPointer<IEnumSpObjectTokens> tokens(listing);
    for (;;) {
        ISpObjectToken* next = nullptr;
        const HRESULT result = tokens->Next(1, &next, nullptr);
        check(result, "Cannot read the speech voices");
        // The end of the list is S_FALSE, which counts as success and so passes the check above.
        if (result != S_OK)
            return nullptr;
        ComPointer<ISpObjectToken> token(next);
        wchar_t* identifier = nullptr;
        check(token->GetId(&identifier), "Cannot read a speech voice's identifier");
        // The identifier is copied before its buffer, which the caller of GetId must free, is
        // given back.
        const std::string id = wide_text::to_utf8(identifier);
        CoTaskMemFree(identifier);
        if (found(id))
            return token;
    }
}

} // namespace

std::vector<std::string> SapiEngine::voices() const
{
    const ComScope com;
    std::vector<std::string> identifiers;
    // Always answering false keeps the search going through the whole list.
    find_voice_token([&](const std::string& identifier) {
        identifiers.push_back(identifier);
        return false;
    });
    return identifiers;
}

long SapiEngine::rate_step(double multiple)
{
    // Written as a negation so that NaN, like zero and negative values, gets the slowest step
    // instead of reaching the logarithm.
    if (!(multiple > 0))
        return SLOWEST_STEP;
    // For a multiple of 2.0 this is 0.631 * 10 = 6.31, which rounds to step 6; 1.0 gives 0.
    const double steps = std::log(multiple) / std::log(3.0) * STEPS_PER_FACTOR_THREE;
    // The inner clamp keeps an infinite multiple away from lround, which has no defined result for
    // it; the outer one applies the engine's range.
    return std::clamp(std::lround(std::clamp(steps, -100.0, 100.0)), SLOWEST_STEP, FASTEST_STEP);
}

void SapiEngine::run_and_wait()
{
    // The queue is emptied before anything can throw, so a failed run does not speak its texts
    // again next time.
    const std::vector<std::string> texts = std::move(queued);
    queued.clear();

    // Declared before the COM pointers so that it is destroyed after them: their objects must be
    // released while COM is still running.
    const ComScope com;
    ISpVoice* made = nullptr;
    check(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                           reinterpret_cast<void**>(&made)),
          "Cannot start the speech engine");
    const ComPointer<ISpVoice> engine(made);

    if (!voice.empty()) {
        const auto token = find_voice_token([&](const std::string& id) { return id == voice; });
        if (!token)
            throw std::runtime_error("The speech voice " + voice + " is not installed");
        check(engine->SetVoice(token.get()), "Cannot choose the speech voice " + voice);
    }
    long normal_step = 0;
    check(engine->GetRate(&normal_step), "Cannot read the speaking rate");
    // The step is added to the rate the voice starts with, then limited again: a normal step of 5
    // and a multiple of 2.0 give 5 + 6 = 11, set as 10.
    check(engine->SetRate(std::clamp(normal_step + rate_step(speed), SLOWEST_STEP, FASTEST_STEP)),
          "Cannot set the speaking rate");
    // Loudness outside 0 to 1 is limited first, so 0.5 becomes 50 and 1.5 becomes 100.
    const auto volume
        = static_cast<USHORT>(std::lround(std::clamp(loudness, 0.0, 1.0) * FULL_VOLUME));
    check(engine->SetVolume(volume), "Cannot set the speech volume");
    // Without the asynchronous flag Speak returns only when the text is finished, so the texts
    // follow in queue order; a failure drops those after it.
    for (const std::string& text : texts)
        check(engine->Speak(wide_text::from_utf8(text).c_str(), SPF_IS_NOT_XML, nullptr),
              "Cannot speak \"" + text + "\"");
}
