#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class AvatarButton;

// The avatars to choose from: 243 x 243 on the block background, 16 places filled row by row
// from (3, 3) at a pitch of 60, a 55 x 55 picture in each. The chosen avatar carries a white
// ring. Each picture is a button, named after its file, reached by one Tab stop and the arrow
// keys; a click, Space or Enter chooses it.
class AvatarGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PLACES = 16;

    struct Avatar
    {
        std::string name;
        // The top-left corner of its place.
        QPoint position;
        AvatarButton* button;
    };

    // on_click gets the file name of the avatar chosen.
    AvatarGrid(QWidget* parent, std::function<void(const std::string&)> on_click);

    // The avatars shown, in place order: those of the avatars folder that load, in its listing
    // order, as many as there are places.
    const std::vector<Avatar>& avatars() const { return shown; }
    // Draws the ring on that avatar alone; false, and nothing changes, when it is not shown.
    bool draw_ring(const std::string& name);
    // The avatar with the ring, or empty.
    std::string ringed() const;

private:
    void move_focus(const AvatarButton& from, int step);
    void make_tab_stop(AvatarButton* button);

    std::vector<Avatar> shown;
};
