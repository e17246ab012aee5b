"""Particle files of the spa and make-up activity (read by make_particles.py).

"soapBubbles" fizz on the boy's cheeks while the soap is rubbed, "hairSteam" rises under
the steamer's hood; both are shown only then, so they emit without end.
"""
SYSTEMS = {
    # Soap bubbles: little rainbow-tinted bubbles floating up off the cheek.
    "soapBubbles": dict(
        texture="particles/bubble.png", maxParticles=24, emissionRate=18, duration=-1,
        life=1.1, lifeVariance=0.3, speed=45, speedVariance=20, angle=90, angleVariance=60,
        gravityY=20, sourceVarianceX=14, sourceVarianceY=8, startSize=16,
        startSizeVariance=8, endSize=24, startColor=(0.9, 0.95, 1, 1),
        startColorVariance=(0.1, 0.05, 0, 0), endColor=(1, 0.85, 1, 0),
        positionType="relative"),
    # Steam: soft white puffs drifting up and spreading under the hood.
    "hairSteam": dict(
        texture="particles/dot.png", maxParticles=40, emissionRate=26, duration=-1,
        life=1.4, lifeVariance=0.3, speed=40, speedVariance=15, angle=90, angleVariance=40,
        sourceVarianceX=50, sourceVarianceY=6, startSize=26, startSizeVariance=8,
        endSize=54, startColor=(1, 1, 1, 0.7), endColor=(1, 1, 1, 0),
        positionType="relative"),
}
