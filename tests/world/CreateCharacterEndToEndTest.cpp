#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/ByteReader.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"
#include "world/CreateCharacterScreen.h"
#include "world/TileMap.h"

TEST(CreateCharacterEndToEnd, TheServerOpensCreationAndReceivesTheNewCharacter) {
    testsupport::DispatchClient client;
    ASSERT_TRUE(client.connect());
    client.send(testsupport::MessageBuilder(2));
    // Messages are handled while the frame paints.
    for (int i = 0; i < 2000 && !(CreateCharacterScreen::instance &&
                                  MainCanvas::currentScreen == CreateCharacterScreen::instance);
         ++i) {
        client.host().tick();
        client.host().repaint();
    }
    ASSERT_EQ(MainCanvas::currentScreen, CreateCharacterScreen::instance);
    EXPECT_EQ(TileMap::tileSetId, CreateCharacterScreen::previewBgIds[CreateCharacterScreen::race] + 1);

    CreateCharacterScreen::nameField->setText("Hùng1");
    CreateCharacterScreen::instance->center->perform();
    const auto frame = client.awaitFrame(-28);
    ASSERT_TRUE(frame.has_value());
    ByteReader reader(std::vector<int8_t>(frame->payload.begin(), frame->payload.end()));
    EXPECT_EQ(reader.readByte(), 2);
    EXPECT_EQ(reader.readUTF(), "Hùng1");
    const int race = reader.readByte();
    EXPECT_EQ(race, CreateCharacterScreen::race);
    EXPECT_EQ(reader.readByte(), CreateCharacterScreen::hairPartIds[static_cast<size_t>(
                                     race)][static_cast<size_t>(CreateCharacterScreen::hairChoice)]);
}
