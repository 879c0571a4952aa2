#pragma once
// The stand-in's consent form: a dialog over everything with a dimmed screen behind it. Its first
// page explains and offers "Accept all", "Reject all" and "Manage options"; the second lists the
// purposes 1 to 10 with a switch each and one for legitimate interest, and saves the choice. The
// form cannot be left without an answer.
#include <functional>

#include "engine/consent/tcf_answer.hpp"

namespace engine {
class Engine;
}

namespace engine::consent {

inline constexpr const char* kFormHostName = "ConsentStandIn";
inline constexpr int kFormSortingOrder = 200;  // over the screens, their dialogs and the ads

// Shows the form; `answered` gets the answer once, and the form is gone by then.
void showConsentForm(Engine& engine, std::function<void(const ConsentAnswer&)> answered);

}  // namespace engine::consent
