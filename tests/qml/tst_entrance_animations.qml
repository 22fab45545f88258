import QtQuick
import QtTest
import Quorvel

// The three entrance animations play once per instance; the delayed one gives up when it is
// taken out of the scene before its delay is over.
Item {
    id: page
    width: 500
    height: 500

    Component {
        id: scaleIn
        AnimationAppearance {
            x: 100
            y: 100
            duration: 200
            Rectangle {
                objectName: "scaled"
                width: 100
                height: 60
                color: "green"
            }
        }
    }

    Component {
        id: fadeIn
        AnimationAppearanceOpacity {
            duration: 200
            Rectangle {
                width: 40
                height: 40
            }
        }
    }

    Component {
        id: riseIn
        AnimationAppearanceDelayed {
            delay: 100
            Rectangle {
                objectName: "risen"
                width: 80
                height: 30
            }
        }
    }

    Component {
        id: extraChild
        Rectangle {
            width: 10
            height: 10
        }
    }

    Component {
        id: spy
        SignalSpy {}
    }

    TestCase {
        name: "EntranceAnimations"
        when: windowShown

        // While a new instance of `component` plays from its start to its end, the finished
        // `animation` neither starts again nor leaves its end state.
        function verifyStaysDone(animation, component) {
            const moves = createTemporaryObject(spy, page,
                                                { target: animation, signalName: "progressChanged" })
            const runs = createTemporaryObject(spy, page,
                                               { target: animation, signalName: "runningChanged" })
            const clock = createTemporaryObject(component, page)
            tryCompare(clock, "progress", 1, 3000)
            compare(moves.count, 0)
            compare(runs.count, 0)
            verify(!animation.running)
            compare(animation.progress, 1)
        }

        function test_playsOnceAndNotAgainOnRebuild_data() {
            return [
                { tag: "scale", component: scaleIn, parameter: "duration" },
                { tag: "opacity", component: fadeIn, parameter: "duration" },
                { tag: "delayed", component: riseIn, parameter: "delay" },
            ]
        }

        function test_playsOnceAndNotAgainOnRebuild(data) {
            const a = createTemporaryObject(data.component, page)
            verify(a.progress < 1)
            tryCompare(a, "progress", 1, 3000)
            tryCompare(a, "running", false)
            // What a rebuild does in this view system: new parameter values, new content,
            // being hidden and shown again.
            a[data.parameter] = a[data.parameter] + 50
            createTemporaryObject(extraChild, a)
            a.visible = false
            a.visible = true
            verifyStaysDone(a, data.component)
        }

        function test_scalesAboutTheCentre() {
            const a = createTemporaryObject(scaleIn, page)
            const child = findChild(a, "scaled")
            tryVerify(() => a.progress > 0.2 && a.progress < 0.9, 2000)
            const centre = child.mapToItem(page, child.width / 2, child.height / 2)
            compare(Math.round(centre.x), 150)
            compare(Math.round(centre.y), 130)
            tryCompare(a, "progress", 1)
        }

        function test_delayedShowsNothingUntilTheDelayThenRises() {
            const a = createTemporaryObject(riseIn, page)
            const child = findChild(a, "risen")
            verify(!a.started)
            compare(a.implicitWidth, 0)
            compare(a.implicitHeight, 0)
            verify(!child.visible)
            tryCompare(a, "started", true, 2000)
            compare(a.implicitWidth, 80)
            compare(a.implicitHeight, 30)
            tryCompare(a, "progress", 1, 2000)
            compare(child.mapToItem(a, 0, 0).y, 0)
        }

        function test_delayedRisesFromBelow() {
            const a = createTemporaryObject(riseIn, page)
            const child = findChild(a, "risen")
            tryVerify(() => a.progress > 0.1 && a.progress < 0.6, 2000)
            const offset = child.mapToItem(a, 0, 0).y
            verify(offset > 30 && offset < 95, "offset " + offset)
        }

        // Each wait ends when that of an instance made just after it, left in the scene, has
        // passed: timers of the same interval fire in the order they were started.
        function test_delayedAbandonsItsWaitWhenRemoved() {
            const a = createTemporaryObject(riseIn, page)
            const clock = createTemporaryObject(riseIn, page)
            a.parent = null
            tryCompare(clock, "started", true, 2000)
            verify(!a.started)
            compare(a.progress, 0)
            // Put back later, it does not pick the old wait up again.
            a.parent = page
            const laterClock = createTemporaryObject(riseIn, page)
            tryCompare(laterClock, "started", true, 2000)
            verify(!a.started)
        }

        function test_delayedDestroyedBeforeItsDelay() {
            failOnWarning(/.*/)
            const a = riseIn.createObject(page)
            const clock = createTemporaryObject(riseIn, page)
            a.destroy()
            // Past the delay and the whole rise the destroyed one would have played.
            tryCompare(clock, "progress", 1, 2000)
        }
    }
}
