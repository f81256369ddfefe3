// Keeps the game library valid while its folders are still empty.
namespace hw {
int gameLinkAnchor = 0;
}
