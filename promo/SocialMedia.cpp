/*
 * Gives the buttons three named operations, each of which passes one address from Constant
 * straight to OpenURL; no state is kept, so a changed address belongs in Constant.
 */
#include "promo/SocialMedia.h"

#include "gamekit/Constant.h"
#include "platform/engine/core/Application.h"

void SocialMedia::Operations(engine::OperationTable& table) {
    table.Add("MoreGames", &SocialMedia::MoreGames);
    table.Add("Facebook", &SocialMedia::Facebook);
    table.Add("PP", &SocialMedia::PP);
}

void SocialMedia::MoreGames() {
    engine::Application::OpenURL(Constant::AndroidMoreGame());
}

void SocialMedia::Facebook() {
    engine::Application::OpenURL(Constant::FacebookPage());
}

void SocialMedia::PP() {
    engine::Application::OpenURL(Constant::PP());
}
