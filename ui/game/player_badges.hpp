// The card-count badge that closes a standings row on the scoreboard and
// the results screen.
//
//   WriteCardCountBadge(b, player.CardCount());
#pragma once

namespace cantivale::platform {
class RenderBuilder;
}

namespace cantivale::ui {

void WriteCardCountBadge(platform::RenderBuilder& b, int cards);

}  // namespace cantivale::ui
