#include "graphics/PColor.h"
#include "graphics/SCurvedShapes.h"
#include "graphics/SPolygonalShapes.h"
#include "graphics/SRoundedShapes.h"
#include "graphics/SShape.h"
#include "graphics/StDC.h"
#include "graphics/ui/QuartzDC.h"
#include "tests/support/QtTestApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A filled outline covers exactly the pixels its point test answers true for,
// away from the edge: what a user clicks is what the map drew. The drawn
// rounded rectangle has smaller corners than its point test, but they differ
// by less than the grid step kept clear of the edge.
TEST(ShapeDrawingTest, FilledOutlineCoversWhatHitByAnswers)
{
    EnsureQtApp();
    const SRect r(20, 15, 180, 115);
    struct Case {
        const char* name;
        std::unique_ptr<SShape> shape;
    };
    std::vector<Case> cases;
    for (const char* name : {"rectangle", "tag", "right tag", "down tag", "oval", "lozenge", "diamond", "hex",
             "cloud", "bubble", "rounded", "agent", "container"})
        cases.push_back({name, SShape::Create(name, r)});
    cases.push_back({"up tag", std::make_unique<SUpTagShape>(r)});
    cases.push_back({"block arrow", std::make_unique<SArrowShape>(r, 1, 0.5, false)});
    cases.push_back({"tab", std::make_unique<STabShape>(r)});
    cases.push_back({"triangle", std::make_unique<STriangleShape>(r, true)});
    cases.push_back({"vertical triangle", std::make_unique<SVerticalTriangleShape>(r, false)});
    cases.push_back({"mirrored bubble", std::make_unique<SBubbleShape>(r, true)});
    cases.push_back({"leaf", std::make_unique<SLeafShape>(r, 0.8, 0.4, 0.3, true)});
    cases.push_back({"lotus", std::make_unique<SLotusShape>(r, 0.5, 0.5, 0.2, false)});
    cases.push_back({"banner", std::make_unique<SBannerShape>(r, 1, 0.5, 0.5, true)});
    // Points a grid step apart; one whose neighbours all answer alike lies
    // at least a step from the edge.
    constexpr int kStep = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture(200, 140, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        {
            StDC dc(QuartzDC::For(&picture));
            PColor::Black().Fill(dc.Get());
            c.shape->Fill(dc.Get());
        }
        const int columns = picture.width() / kStep, rows = picture.height() / kStep;
        std::vector<std::vector<bool>> hit(rows, std::vector<bool>(columns));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                hit[row][column] = c.shape->HitBy(SPoint(column * kStep + 0.5, row * kStep + 0.5));
        int inside = 0, outside = 0;
        for (int row = 1; row + 1 < rows; ++row)
            for (int column = 1; column + 1 < columns; ++column) {
                const bool h = hit[row][column];
                bool nearEdge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        nearEdge = nearEdge || hit[row + dy][column + dx] != h;
                if (nearEdge)
                    continue;
                (h ? inside : outside)++;
                const int x = column * kStep, y = row * kStep;
                const bool inked = picture.pixelColor(x, y).lightness() < 128;
                if (inked != h) {
                    ADD_FAILURE() << "pixel " << x << "," << y
                                  << (h ? " hit but not filled" : " filled but not hit");
                    break;
                }
            }
        EXPECT_GT(inside, 300) << "the outline covers a good part of its rectangle";
        EXPECT_GT(outside, 300);
    }
}

} // namespace
