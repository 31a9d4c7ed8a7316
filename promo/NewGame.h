#pragma once

// The new-game button: opens the store page of the first game the maker promotes.

#include "platform/engine/core/Behaviour.h"

class NewGame : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);

    void NewGameButton_();
    void onOpenStoreLinkGenerated(std::string link);
};
