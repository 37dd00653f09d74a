/*
 * Sends each action on the shown list to the handler for the panel's kind and, in kinds with tabs,
 * for currentTab. Three switches run in parallel: one acts on the chosen row, one paints the rows
 * and one sizes the list. They must agree on which tab holds which list, or a tap would act on a
 * list other than the painted one. A kind without a case falls to an empty default, so nothing
 * happens for it. setListSize stands in front of sizeTab for two kinds that sizeTab does not know.
 */
#include "app/MainCanvas.h"
#include "panel/TabPanel.h"

// The handlers of each kind, chosen by kind and tab.

void TabPanel::fireKind() {
    switch (kind) {
        case PANEL_MAIN:
            switch (currentTab) {
                case 0: fireQuest(); break;
                case 1: fireBag(); break;
                case 2: fireSkill(); break;
                // Tab 3 is the clan list only while hasClanTab() holds; otherwise the function
                // list takes its place, and with a clan tab the functions are reached through
                // default as tab 4. paintList and sizeTab make the same test, so change all three
                // together.
                case 3: hasClanTab() ? fireClan() : fireFunctions(); break;
                default: fireFunctions(); break;
            }
            break;
        case PANEL_SHOP:
        case PANEL_CONSIGN: fireShop(); break;
        case PANEL_CHEST: fireChest(); break;
        case PANEL_ZONE:
        case PANEL_DESTINATION: fireZone(); break;
        case PANEL_WORLD_MAP: fireMap(); break;
        case PANEL_INVENTORY: {
            const auto& main = MainCanvas::panel;
            (!isMainPanel() && main && main->kind == PANEL_CHEST) ? fireChest() : fireBag();
            break;
        }
        case PANEL_MESSAGE: fireMessage(); break;
        case 9: fireAchievement(); break;
        case PANEL_PLAYER_MENU:
            // A selected of -1 means no row is chosen, and the menu then stays open. The flag is
            // set before closeOrBack, so code run by the close already finds it set.
            if (selected != -1) {
                isPlayerCommandChosen = true;
                closeOrBack();
            }
            break;
        case PANEL_FRIEND: fireFriend(); break;
        case PANEL_COMBINE: fireUpgrade(); break;
        case PANEL_TRADE: fireTrade(); break;
        case PANEL_TOP_LIST: fireTopList(); break;
        case PANEL_ENEMY: fireEnemy(); break;
        case PANEL_FLAG: fireFlag(); break;
        case PANEL_OPTION: fireOption(); break;
        case PANEL_ACCOUNT: fireAccount(); break;
        case PANEL_DISCIPLE: fireDisciple(); break;
        case PANEL_NOTIFICATION: fireNotification(); break;
        case PANEL_INTRINSIC: fireIntrinsic(); break;
        default: break;
    }
}

void TabPanel::paintList(DrawContext& g) {
    switch (kind) {
        case PANEL_MAIN:
            switch (currentTab) {
                case 0: paintQuest(g); break;
                case 1: paintBag(g); break;
                case 2: paintSkills(g); break;
                case 3: hasClanTab() ? paintClan(g) : paintFunctions(g); break;
                default: paintFunctions(g); break;
            }
            break;
        case PANEL_SHOP:
        case PANEL_CONSIGN: paintShop(g); break;
        // Tab 0 is the chest and any other tab the bag. fireKind makes no such split and sends
        // both tabs to fireChest.
        case PANEL_CHEST: currentTab == 0 ? paintChest(g) : paintBag(g); break;
        case PANEL_ZONE: paintZones(g); break;
        case PANEL_WORLD_MAP: paintMap(g); break;
        case PANEL_INVENTORY: paintBag(g); break;
        case PANEL_MESSAGE: paintMessages(g); break;
        case 9: paintAchievements(g); break;
        case PANEL_PLAYER_MENU: paintPlayerMenu(g); break;
        case PANEL_FRIEND: paintFriends(g); break;
        case PANEL_COMBINE: currentTab == 0 ? paintUpgrade(g) : paintBag(g); break;
        case PANEL_TRADE:
            // Tab 0 of a trade differs by panel: the main panel shows the bag there, another panel
            // calls paintTrade with false. On later tabs the flag is true for tab 1 only. sizeTab
            // repeats this choice for initTradeItems.
            if (currentTab == 0) {
                isMainPanel() ? paintBag(g) : paintTrade(g, false);
            } else {
                paintTrade(g, currentTab == 1);
            }
            break;
        case PANEL_DESTINATION: paintDestinations(g); break;
        case PANEL_TOP_LIST: paintTopList(g); break;
        case PANEL_ENEMY: paintEnemies(g); break;
        case PANEL_FLAG: paintFlags(g); break;
        case PANEL_OPTION: paintOptions(g); break;
        case PANEL_ACCOUNT: paintAccount(g); break;
        case PANEL_DISCIPLE:
            if (currentTab == 0) {
                paintDiscipleItems(g);
            } else if (currentTab == 1) {
                paintDiscipleStatus(g);
            } else {
                paintBag(g);
            }
            break;
        case PANEL_NOTIFICATION: paintNotifications(g); break;
        // This kind has no case in fireKind, so choosing one of its lines has no effect.
        case PANEL_NOTIFICATION_TEXT: paintNotificationText(g); break;
        // The one row of kind 22 shows; choosing it does nothing yet.
        case PANEL_AUTO_FUNCTION: paintTextList(g, autoFunctionTexts); break;
        case PANEL_INTRINSIC: paintIntrinsics(g); break;
        default: break;
    }
}

// Sizes the list of the current tab after a tab change or when the main kind opens.
void TabPanel::sizeTab() {
    switch (kind) {
        case PANEL_MAIN:
            switch (currentTab) {
                // The quest tab only goes back to its top through questScroll; rowCount and
                // scrollMaxY keep the values of the list shown before.
                case 0: questScroll = 0; break;
                case 1: initBagList(true); break;
                case 2: initSkillList(); break;
                case 3: hasClanTab() ? initClanTab() : initFunctionList(); break;
                default: initFunctionList(); break;
            }
            break;
        case PANEL_SHOP: initShopList(); break;
        case PANEL_CHEST: currentTab == 0 ? initChestList() : initBagList(true); break;
        case PANEL_ZONE: initZoneList(); break;
        case PANEL_COMBINE: currentTab == 0 ? initCombineItems() : initBagList(true); break;
        case PANEL_TRADE:
            if (currentTab == 0) {
                isMainPanel() ? initBagList(true) : initTradeItems(false);
            } else {
                initTradeItems(currentTab == 1);
            }
            break;
        case PANEL_DISCIPLE:
            if (currentTab == 0) {
                initDiscipleItems();
            } else if (currentTab == 1) {
                initDiscipleStatus();
            } else {
                initBagList(true);
            }
            break;
        case PANEL_INTRINSIC: initIntrinsicList(); break;
        // Kinds such as flags, options, account and notifications come here and keep their size.
        // They are sized by their own functions when they open, for example by initFlagList in
        // showFlags.
        default: break;
    }
}

// Sizes the shown list again after its items changed.
void TabPanel::setListSize() {
    // These two kinds have no case in sizeTab, which would leave their old size in place after the
    // items changed. Consignment shares the shop's choosing and painting, but not its sizing.
    if (kind == PANEL_CONSIGN) {
        initConsignList();
    } else if (kind == PANEL_INVENTORY) {
        initBagList(false);
    } else {
        sizeTab();
    }
}

